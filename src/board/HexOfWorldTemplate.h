#pragma once
#include <memory>
#include <string>

#include "board/CellOfWorldDataConfig.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::board {

// Builds the template of a board cell with the fixed board geometry: the cell's hexagonal collider
// on the cell layer, the model container, the weather anchor and the highlight frame. Its place
// zones, quest badge and side labels the cell makes itself when it first shows them. Cells spawned
// beyond a side are built from the same template.
class HexOfWorldTemplate {
public:
    struct Options {
        std::string name = "HexOfWorld";
        // The tile the cell shows when created, until it is given another record.
        platform::Ref<CellOfWorldDataConfig> startData;
        // Place zones are left out of cells that never offer places (the floating tile, pictures).
        bool withPlaceZones = true;
        bool drawTextNames = false;
        std::shared_ptr<const platform::Template> effectAutumn;
        std::shared_ptr<const platform::Template> effectSummer;
    };

    static std::shared_ptr<platform::Template> Create(const Options& options);
};

}  // namespace hexmoor::board

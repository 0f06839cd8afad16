#pragma once
#include <memory>

#include "platform/core/Template.h"

namespace hexmoor::board {

// The template of the tile model every tile kind shares: one hexagon with six side sectors, painted
// by its HexModel from the tile record (the drawn hexagon is a child with six material slots).
class HexModelTemplate {
public:
    static std::shared_ptr<const platform::Template> Shared();
};

}  // namespace hexmoor::board

#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::persistence {

class SaveLoadFreeGame;

// Added to each tile laid in free mode (by the deck, right before it raises its index event). It
// writes the tile into its slot of the free-game save as soon as the slot is handed over (or on its
// first run at the latest) and removes itself.
class SaveDataHex : public platform::Component {
public:
    // The tile it sits on.
    platform::Ref<board::HexOfWorld> hex;
    // The tile's nameId.
    std::string nameID;
    // The scene's save component, found by type.
    platform::Ref<SaveLoadFreeGame> saveLoadFreeGame;
    // The slot number, recorded when the tile's quest is saved.
    int32_t index = 0;

    void Awake() override;
    void Start() override;
    // Writes the slot now, once; the component then removes itself.
    void SaveNow();
    void OnDestroy() override;

    // Writes the slot's ID, position, model rotation and angle, in that order.
    void SaveHex(int32_t slot);
    // Writes the slot's quest when the tile carries one.
    void SaveQuest(int32_t slot);

    // The slot the save component handed over when its counter advanced; 0 until then.
    int32_t assignedSlot() const { return assignedSlot_; }

private:
    friend class SaveLoadFreeGame;
    int32_t assignedSlot_ = 0;
    bool saved_ = false;
};

}  // namespace hexmoor::persistence

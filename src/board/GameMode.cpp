/*
 * Turns an interaction mode into its enumerator's name as text, falling back to "Unknown" for a
 * number cast to Mode that matches no enumerator.
 */
#include "board/GameMode.h"

namespace hexmoor::board {

const char* GameMode::ModeName(Mode mode) {
    switch (mode) {
        case Mode::CameraControl: return "CameraControl";
        case Mode::DrugAndDropStart: return "DrugAndDropStart";
        case Mode::DrugAndDropRelesed: return "DrugAndDropRelesed";
        case Mode::EditCell: return "EditCell";
        case Mode::BonusAction: return "BonusAction";
        case Mode::BonusOverlaySelectHex: return "BonusOverlaySelectHex";
    }
    return "Unknown";
}

}  // namespace hexmoor::board

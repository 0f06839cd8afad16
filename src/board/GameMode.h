#pragma once
#include <cstdint>

#include "board/AssetSingleton.h"
#include "platform/core/Event.h"

namespace hexmoor::board {

// The interaction mode every input handler consults.
class GameMode : public AssetSingleton<GameMode> {
public:
    enum class Mode : int32_t {
        CameraControl = 0,
        DrugAndDropStart = 1,
        DrugAndDropRelesed = 2,
        EditCell = 3,
        BonusAction = 4,
        BonusOverlaySelectHex = 5,
    };

    // Raised on every assignment of currentMode, also when the value does not change.
    static inline platform::Event<Mode> OnChangeMode;

    Mode currentMode() const { return _currentMode; }
    void setCurrentMode(Mode mode) {
        _currentMode = mode;
        OnChangeMode.Invoke(mode);
    }
    void Init() { setCurrentMode(Mode::CameraControl); }

    static const char* ModeName(Mode mode);

    Mode _currentMode = Mode::CameraControl;
};

}  // namespace hexmoor::board

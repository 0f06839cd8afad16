#pragma once
#include <cstdint>

#include "board/Singleton.h"

namespace hexmoor::services {

// The vibration switch and the buzz patterns. One for the process; it survives scene loads, buzzes
// when a tile is confirmed and when vibration is switched on.
class VibrateManager : public board::Singleton<VibrateManager> {
public:
    static bool IsVibrate() { return isVibrate_; }
    static void SetIsVibrate(bool on) { isVibrate_ = on; }
    // Stop any vibration when the application is paused.
    bool CancelOnPause = true;

    static void VibratePop();
    static void VibratePeek();
    static void VibrateNope();
    void ChangeVibrate();
    void SetCancelOnPause(bool enable) { CancelOnPause = enable; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static inline bool isVibrate_ = false;
    static inline bool loggedBuzz_ = false;  // since the manager of this run was made
    uint64_t placedToken_ = 0;
    uint64_t switchedOnToken_ = 0;
};

}  // namespace hexmoor::services

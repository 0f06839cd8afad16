#include "services/vibration/VibrateManager.h"

#include "board/BuildingCellDetection.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/vibration/OnOffVibration.h"
#include "services/vibration/VibrationAndroid.h"

namespace hexmoor::services {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void VibrateManager::VibratePop() {
    if (!isVibrate_) return;
    // Logged for the first buzz only: a line at every confirmed tile would crowd out of the log
    // (and of the crash report's tail) the lines worth reading.
    if (!loggedBuzz_) platform::Log::Info("вибрация");
    loggedBuzz_ = true;
    VibrationAndroid::Vibrate(55, 75);
}

void VibrateManager::VibratePeek() {
    if (isVibrate_) VibrationAndroid::Vibrate(70, 140);
}

void VibrateManager::VibrateNope() {
    if (isVibrate_) VibrationAndroid::Vibrate({20, 20, 20}, {50, 50, 50}, -1);
}

void VibrateManager::ChangeVibrate() {
    isVibrate_ = !isVibrate_;
    PlayerPrefs::SetInt(PrefsKeys::VIBRATE, isVibrate_ ? 1 : 0);
}

void VibrateManager::Awake() {
    if (KeepFirstInstance()) loggedBuzz_ = false;
}

void VibrateManager::OnEnable() {
    if (gaveWay()) return;
    placedToken_ = board::BuildingCellDetection::PlayVibrationEvent.Subscribe(&VibrateManager::VibratePop);
    switchedOnToken_ = OnOffVibration::PlayVibrationEvent.Subscribe(&VibrateManager::VibratePop);
}

void VibrateManager::OnDisable() {
    if (gaveWay()) return;
    board::BuildingCellDetection::PlayVibrationEvent.Unsubscribe(placedToken_);
    OnOffVibration::PlayVibrationEvent.Unsubscribe(switchedOnToken_);
}

// The switch stores the choice; without this a player whose stored choice is on would get no buzz
// until the settings page is opened. Absent means on, as a fresh install's switch creates it.
void VibrateManager::Start() {
    if (!gaveWay()) isVibrate_ = PlayerPrefs::GetInt(PrefsKeys::VIBRATE, 1) != 0;
}

void VibrateManager::OnApplicationPause(bool paused) {
    if (paused && CancelOnPause && !gaveWay()) VibrationAndroid::Cancel();
}

void VibrateManager::OnDestroy() {
    if (!gaveWay()) VibrationAndroid::Cancel();
}

}  // namespace hexmoor::services

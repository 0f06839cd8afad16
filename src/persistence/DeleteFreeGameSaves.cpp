/*
 * Clears a stored free game from the preferences, either on an event while enabled or by a direct
 * call. EraseSaves reads the slot counts, removes the route slots and single keys, then goes
 * through the tile slots, and removes the route counts at the end.
 */
#include "persistence/DeleteFreeGameSaves.h"

#include <string>

#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "persistence/SlotCount.h"
#include "persistence/StartHexSave.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::persistence {

using platform::PlayerPrefs;

void DeleteFreeGameSaves::OnEnable() {
    if (platform::Event<>* request = collaborators.deleteRequested) {
        // Removing first means that enabling again does not leave two subscriptions and erase
        // twice per event.
        request->Unsubscribe(this, &DeleteFreeGameSaves::DeleteSaves);
        request->Subscribe(this, &DeleteFreeGameSaves::DeleteSaves);
    }
}

void DeleteFreeGameSaves::OnDisable() {
    if (platform::Event<>* request = collaborators.deleteRequested)
        request->Unsubscribe(this, &DeleteFreeGameSaves::DeleteSaves);
}

void DeleteFreeGameSaves::EraseSaves() {
    // The counts bound the loops below, so they are read before any key is deleted.
    const int32_t last = SlotCount::Read(PrefsKeys::CURRENT_HEX_INDEX, PrefsKeys::SLOT_ID_SUFFIX);
    const int32_t cars = SlotCount::Read(SaveLoadFreeGame::NUMBER_CARS_KEY, SaveLoadFreeGame::CAR_WAY_POINTS_KEY);
    const int32_t boats = SlotCount::Read(SaveLoadFreeGame::NUMBER_BOATS_KEY, SaveLoadFreeGame::BOAT_WAY_POINTS_KEY);
    const int32_t trains = SlotCount::Read(SaveLoadFreeGame::NUMBER_TRAINS_KEY, SaveLoadFreeGame::TRAIN_WAY_POINTS_KEY);

    // Slots are numbered from 1 and the count is included: three cars use slots 1, 2 and 3.
    for (int32_t i = 1; i <= cars; ++i) PlayerPrefs::DeleteKey(PrefsKeys::Slot(i, SaveLoadFreeGame::CAR_WAY_POINTS_KEY));
    for (int32_t i = 1; i <= boats; ++i) PlayerPrefs::DeleteKey(PrefsKeys::Slot(i, SaveLoadFreeGame::BOAT_WAY_POINTS_KEY));
    for (int32_t i = 1; i <= trains; ++i)
        PlayerPrefs::DeleteKey(PrefsKeys::Slot(i, SaveLoadFreeGame::TRAIN_WAY_POINTS_KEY));

    PlayerPrefs::DeleteKey(PrefsKeys::REMAINS_NUMBER_HEXES);
    PlayerPrefs::DeleteKey(PrefsKeys::SCORE_IN_FREE_GAME);
    PlayerPrefs::DeleteKey(PrefsKeys::QUESTS_COMPLETED_IN_FREE_GAME);
    PlayerPrefs::DeleteKey(PrefsKeys::QUESTS_FAILED_IN_FREE_GAME);
    StartHexSave::Delete();
    PlayerPrefs::DeleteKey(PrefsKeys::BONUS_HEXES_AMOUNT);

    board::GameSettings* settings = board::GameSettings::Instance();
    // Without settings there is no list of kinds to compare with, so the tile slots stay while the
    // other keys are still erased.
    for (int32_t k = 1; k <= last && settings; ++k) {
        const std::string idKey = PrefsKeys::SlotId(k);
        if (!PlayerPrefs::HasKey(idKey)) continue;
        const std::string id = PlayerPrefs::GetString(idKey);
        // A slot whose id matches no free-play kind is kept. Null entries are skipped, and the
        // break stops a kind listed twice from deleting the slot again.
        for (const auto& kind : settings->freeModeHexes)
            if (kind && kind->data.nameId == id) {
                SaveLoadFreeGame::DeleteSlot(k);
                break;
            }
    }

    // The route counts go after the way points they number.
    PlayerPrefs::DeleteKey(SaveLoadFreeGame::NUMBER_CARS_KEY);
    PlayerPrefs::DeleteKey(SaveLoadFreeGame::NUMBER_BOATS_KEY);
    PlayerPrefs::DeleteKey(SaveLoadFreeGame::NUMBER_TRAINS_KEY);
}

}  // namespace hexmoor::persistence

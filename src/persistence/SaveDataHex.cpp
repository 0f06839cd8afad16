/*
 * Writes one laid tile into numbered preference keys, once, and then removes itself. Awake queues
 * the component with the scene's save component, whose counter event normally assigns a slot and
 * calls SaveNow at once; Start makes the same call as a fallback. SaveNow checks the tile and the
 * slot, then SaveHex and SaveQuest write the keys and report the place and quest state back, which
 * keeps the save component's lookups in step with the store.
 */
#include "persistence/SaveDataHex.h"

#include "board/HexOfWorld.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::persistence {

using platform::Log;
using platform::PlayerPrefs;

void SaveDataHex::Awake() {
    hex = GetComponent<board::HexOfWorld>();
    saveLoadFreeGame = SaveLoadFreeGame::Active();
    if (SaveLoadFreeGame* save = saveLoadFreeGame.get()) save->RegisterPendingSave(this);
}

void SaveDataHex::OnDestroy() {
    if (SaveLoadFreeGame* save = saveLoadFreeGame.get()) save->ForgetPendingSave(this);
}

void SaveDataHex::Start() { SaveNow(); }

void SaveDataHex::SaveNow() {
    if (saved_) return;
    // Set before the checks, so a save that fails one of them is not tried again by Start.
    saved_ = true;
    platform::Destroy(this);
    if (!hex) hex = GetComponent<board::HexOfWorld>();
    if (!saveLoadFreeGame) saveLoadFreeGame = SaveLoadFreeGame::Active();
    board::HexOfWorld* tile = hex.get();
    SaveLoadFreeGame* save = saveLoadFreeGame.get();
    if (!tile || !tile->data) {
        Log::Error("SaveDataHex: \"" + gameObject()->name() + "\" is no board cell; nothing saved");
        return;
    }
    if (!save) {
        Log::Error("SaveDataHex: the scene has no SaveLoadFreeGame; \"" + tile->data->nameId + "\" is not saved");
        return;
    }
    // When Start gets here first, the component is still queued and could take the slot number
    // meant for a tile laid later.
    save->ForgetPendingSave(this);
    nameID = tile->data->nameId;
    // If the counter moved from 4 to 5 for this tile, it keeps slot 5 even when the counter moves
    // on; with no assigned slot, the newest number is used.
    const int32_t slot = assignedSlot_ > 0 ? assignedSlot_ : save->currentHexIndex;
    if (slot < 1) {
        Log::Error("SaveDataHex: the free-game slot counter has not advanced; \"" + nameID + "\" is not saved");
        return;
    }
    SaveHex(slot);
    SaveQuest(slot);
}

void SaveDataHex::SaveHex(int32_t slot) {
    board::HexOfWorld* tile = hex.get();
    if (!tile || !tile->data) return;
    PlayerPrefs::SetString(PrefsKeys::SlotId(slot), tile->data->nameId);
    platform::CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(slot), tile->transform()->position());
    if (SaveLoadFreeGame* save = saveLoadFreeGame.get()) save->SlotPlaced(slot, tile->transform()->position());
    const platform::GameObject* model = tile->model();
    platform::CompoundPrefs::SetQuaternion(PrefsKeys::SlotHexPrefabRotation(slot),
                                           model ? model->transform()->rotation() : platform::kIdentityRotation);
    PlayerPrefs::SetInt(PrefsKeys::SlotHexCurrentAngle(slot), tile->data->currentAngle);
}

void SaveDataHex::SaveQuest(int32_t slot) {
    board::HexOfWorld* tile = hex.get();
    if (!tile || !tile->isQuestHex || !tile->questData) {
        // Slots of kinds unknown to free play outlive a new game; their quest must not pass to the
        // tile that takes the number now.
        PlayerPrefs::DeleteKey(PrefsKeys::SlotQuestId(slot));
        if (SaveLoadFreeGame* save = saveLoadFreeGame.get()) save->QuestSlotWritten(slot, false);
        return;
    }
    PlayerPrefs::SetString(PrefsKeys::SlotQuestId(slot), tile->questData->questID);
    // Once the save component has read its quest slots, DeleteQuestSaveKey finds a new one only
    // through this report.
    if (SaveLoadFreeGame* save = saveLoadFreeGame.get()) save->QuestSlotWritten(slot, true);
    index = slot;
}

}  // namespace hexmoor::persistence

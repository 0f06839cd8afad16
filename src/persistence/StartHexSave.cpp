/*
 * Keeps a free game's start tile in two preference keys. RestoreOrRecord asks StoredKind for a
 * usable pair and puts that tile into the cell; without one it writes the cell's own tile into the
 * keys, over whatever was refused. StoredKind passes the angle out beside its result, and the
 * angle counts only when the result is not null.
 */
#include "persistence/StartHexSave.h"

#include <string>

#include "board/CellOfWorldData.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace hexmoor::persistence {

using platform::Log;
using platform::PlayerPrefs;
using platform::PrefsKind;

namespace {

// Looks among the free-mode kinds alone. The settings' list keeps the kind; null means there are
// no settings yet or no kind of that name.
const board::CellOfWorldDataConfig* FreePlayKind(const std::string& nameId) {
    board::GameSettings* settings = board::GameSettings::Instance();
    if (!settings) return nullptr;
    for (const auto& kind : settings->freeModeHexes)
        if (kind && kind->data.nameId == nameId) return kind.get();
    return nullptr;
}

// A missing key passes too, so a save with a tile but no angle key is read with the angle 0
// instead of being refused.
bool HoldsKind(std::string_view key, PrefsKind kind) {
    const auto stored = PlayerPrefs::Store().KindOf(key);
    return !stored || *stored == kind;
}

// The stored start tile, or none (a damaged one is reported).
const board::CellOfWorldDataConfig* StoredKind(int32_t& angle) {
    if (!PlayerPrefs::HasKey(PrefsKeys::START_HEX_ID)) return nullptr;
    const std::string where = "Free game save: the start tile";
    if (!HoldsKind(PrefsKeys::START_HEX_ID, PrefsKind::Text) ||
        !HoldsKind(PrefsKeys::START_HEX_CURRENT_ANGLE, PrefsKind::Int)) {
        Log::Warning(where + " is not stored as a text and a number; a new one is laid");
        return nullptr;
    }
    const std::string id = PlayerPrefs::GetString(PrefsKeys::START_HEX_ID);
    const board::CellOfWorldDataConfig* kind = FreePlayKind(id);
    if (!kind) {
        Log::Warning(where + " \"" + id + "\" is not a free-play tile; a new one is laid");
        return nullptr;
    }
    angle = PlayerPrefs::GetInt(PrefsKeys::START_HEX_CURRENT_ANGLE, 0);
    // 120 passes; 90 leaves 30 over, 360 is out of range and so is -60.
    if (angle < 0 || angle >= 360 || angle % 60 != 0) {
        Log::Warning(where + " has the angle " + std::to_string(angle) +
                     ", not a turn of 60 degrees from 0 to 300; a new one is laid");
        return nullptr;
    }
    return kind;
}

}  // namespace

void StartHexSave::RestoreOrRecord(board::HexOfWorld* startCell) {
    if (!platform::IsAlive(startCell)) return;
    int32_t angle = 0;
    if (const board::CellOfWorldDataConfig* kind = StoredKind(angle)) {
        startCell->ChangeModel(board::CellOfWorldData::CopyWithAngle(kind->data, angle), platform::kIdentityRotation);
        return;
    }
    // A cell without data has no tile to record, so the keys stay as they were.
    if (!startCell->data) return;
    PlayerPrefs::SetString(PrefsKeys::START_HEX_ID, startCell->data->nameId);
    PlayerPrefs::SetInt(PrefsKeys::START_HEX_CURRENT_ANGLE, startCell->data->currentAngle);
}

void StartHexSave::Delete() {
    PlayerPrefs::DeleteKey(PrefsKeys::START_HEX_ID);
    PlayerPrefs::DeleteKey(PrefsKeys::START_HEX_CURRENT_ANGLE);
}

}  // namespace hexmoor::persistence

#include "persistence/SaveLoadFreeGame.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "board/BoardLayers.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameSettings.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "board/StartHexSpawner.h"
#include "chains/ChainDetection.h"
#include "chains/Merge.h"
#include "chains/Overlay.h"
#include "chains/QuestsTracker.h"
#include "chains/Traffic.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveDataHex.h"
#include "persistence/SlotCount.h"
#include "persistence/StartHexSave.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/system/SystemMemory.h"

namespace hexmoor::persistence {

using board::HexOfWorld;
using platform::GameObject;
using platform::Log;
using platform::PlayerPrefs;
using platform::PrefsKind;
using platform::Vector3;

namespace {

bool isFreeMode() {
    board::GameSettings* settings = board::GameSettings::Instance();
    return settings && settings->currentGameMode == board::GameStyle::FreeMode;
}

int32_t StoredHexIndex() { return SlotCount::Read(PrefsKeys::CURRENT_HEX_INDEX, PrefsKeys::SLOT_ID_SUFFIX); }

bool isFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The stored position of a slot, when the slot holds a readable one.
// One store read: absent keys and keys of the other kind read as the empty text, which is no position.
bool ReadPosition(int32_t slot, Vector3& position) {
    const std::string text = PlayerPrefs::GetString(PrefsKeys::SlotPosition(slot));
    return !text.empty() && platform::CompoundPrefs::FromJson(text, position) && isFinite(position);
}

// Whether slot p names the tile kind `nameId` (never empty), in one store read.
bool SlotNames(int32_t slot, std::string_view nameId) { return PlayerPrefs::GetString(PrefsKeys::SlotId(slot)) == nameId; }

std::string SlotText(int32_t slot) { return "Free game save: slot " + std::to_string(slot); }

// Left turns that bring a tile of turn 0 to `angle`; -1 for an angle no tile can have.
int32_t TurnsForAngle(int32_t angle) {
    if (angle < 0 || angle >= 360 || angle % 60 != 0) return -1;
    return angle / 60;
}

}  // namespace

SaveLoadFreeGame::SaveLoadFreeGame() : cellOfWorldMask(board::BoardLayers::kCellOfWorldMask) {}

SaveLoadFreeGame* SaveLoadFreeGame::Active() {
    if (SaveLoadFreeGame* active = active_.get(); active && active->isActiveAndEnabled()) return active;
    return platform::FindObjectOfType<SaveLoadFreeGame>();
}

void SaveLoadFreeGame::Awake() { currentHexIndex = StoredHexIndex(); }

void SaveLoadFreeGame::OnEnable() {
    active_ = this;
    Subscribe(true);
}

void SaveLoadFreeGame::OnDisable() {
    Subscribe(false);
    if (active_.get() == this) active_.Reset();
}

void SaveLoadFreeGame::Subscribe(bool on) {
    if (subscribed_ == on) return;
    subscribed_ = on;
    auto wire = [on, this](auto& event, auto method) {
        if (on) event.Subscribe(this, method);
        else event.Unsubscribe(this, method);
    };
    wire(board::SingletonHexCollection::IncreasingCurrentHexIndex, &SaveLoadFreeGame::IncreasingCurrentHexIndex);
    wire(chains::QuestsTracker::DeleteQuestSaveKeyEvent, &SaveLoadFreeGame::DeleteQuestSaveKey);
    wire(chains::Overlay::OnHexWasOverlayed, &SaveLoadFreeGame::OnHexOverlayed);
    wire(chains::Merge::OnHexCreated, &SaveLoadFreeGame::OnMergeCreatedHex);
    wire(chains::Merge::OnHexDestroyed, &SaveLoadFreeGame::OnMergeDestroyedHex);
}

void SaveLoadFreeGame::Start() {
    if (!isFreeMode()) return;
    if (auto* spawner = platform::FindObjectOfType<board::StartHexSpawner>())
        StartHexSave::RestoreOrRecord(spawner->startCell.get());
    currentHexIndex = StoredHexIndex();
    LoadHex();
    searchChain_ = StartRoutine(SearchChain(newHexes));
}

// ---------------------------------------------------------------------------------------------
// Saving while playing

void SaveLoadFreeGame::IncreasingCurrentHexIndex() {
    platform::PrefsBatch batch(PlayerPrefs::Store());
    currentHexIndex += 1;
    PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, currentHexIndex);
    // The tile laid just now already carries its (not yet run) save component: it takes this number,
    // so two tiles laid within one frame cannot both write the newest slot.
    SaveDataHex* assigned = nullptr;
    while (!pendingSaves_.empty() && !assigned) {
        SaveDataHex* save = pendingSaves_.front().get();
        pendingSaves_.erase(pendingSaves_.begin());
        if (save && save->assignedSlot_ == 0) {
            save->assignedSlot_ = currentHexIndex;
            assigned = save;
        }
    }
    // Written with the counter, so that a crash cannot leave a counted slot empty.
    if (assigned) assigned->SaveNow();
}

void SaveLoadFreeGame::RegisterPendingSave(SaveDataHex* save) { pendingSaves_.emplace_back(save); }

void SaveLoadFreeGame::ForgetPendingSave(SaveDataHex* save) {
    std::erase_if(pendingSaves_, [save](const platform::Ref<SaveDataHex>& p) { return !p || p.get() == save; });
}

bool SaveLoadFreeGame::isSamePlace(const Vector3& a, const Vector3& b) {
    return board::HexCoord::FromWorld(a) == board::HexCoord::FromWorld(b);
}

int32_t SaveLoadFreeGame::FindSlot(std::string_view nameId, const Vector3& position) {
    if (nameId.empty()) return 0;
    const int32_t last = StoredHexIndex();
    for (int32_t p : slotPlaces_.At(position, last, ReadPosition)) {
        if (p > last || !SlotNames(p, nameId)) continue;
        Vector3 stored;
        if (ReadPosition(p, stored) && isSamePlace(stored, position)) return p;
    }
    return 0;
}

void SaveLoadFreeGame::ReadQuestSlots(int32_t last) {
    for (int32_t p = 1; p <= last; ++p)
        if (PlayerPrefs::HasKey(PrefsKeys::SlotQuestId(p))) questSlots_.insert(p);
    questSlotsRead_ = true;
}

void SaveLoadFreeGame::QuestSlotWritten(int32_t slot, bool holdsQuest) {
    if (holdsQuest) questSlots_.insert(slot);
    else questSlots_.erase(slot);
}

void SaveLoadFreeGame::DeleteSlot(int32_t slot) {
    PlayerPrefs::DeleteKey(PrefsKeys::SlotId(slot));
    PlayerPrefs::DeleteKey(PrefsKeys::SlotPosition(slot));
    PlayerPrefs::DeleteKey(PrefsKeys::SlotHexPrefabRotation(slot));
    PlayerPrefs::DeleteKey(PrefsKeys::SlotHexCurrentAngle(slot));
    PlayerPrefs::DeleteKey(PrefsKeys::SlotQuestId(slot));
}

void SaveLoadFreeGame::DeleteQuestSaveKey(HexOfWorld* hex) {
    if (!platform::IsAlive(hex) || !hex->data || hex->data->nameId.empty()) return;
    const int32_t last = StoredHexIndex();
    if (!questSlotsRead_) ReadQuestSlots(last);
    const Vector3 position = hex->transform()->position();
    // Only the quest slots standing at the tile's place can hold its quest.
    for (int32_t p : slotPlaces_.At(position, last, ReadPosition)) {
        if (p > last || !questSlots_.contains(p) || !SlotNames(p, hex->data->nameId)) continue;
        Vector3 stored;
        if (!ReadPosition(p, stored) || !isSamePlace(stored, position)) continue;
        Log::Info("Удалить сохранение квеста " + std::to_string(last));
        PlayerPrefs::DeleteKey(PrefsKeys::SlotQuestId(p));
        questSlots_.erase(p);
    }
}

void SaveLoadFreeGame::DeleteSaveDataHex(HexOfWorld* hex) {
    if (!platform::IsAlive(hex) || !hex->data) return;
    if (const int32_t slot = FindSlot(hex->data->nameId, hex->transform()->position())) DeleteSlot(slot);
}

void SaveLoadFreeGame::OverwritingSaveDataHex(HexOfWorld* hex1, const Vector3& hex1NewPosition, HexOfWorld* hex2,
                                              const Vector3& hex2NewPosition) {
    if (!platform::IsAlive(hex1) || !platform::IsAlive(hex2) || !hex1->data || !hex2->data) return;
    const int32_t last = StoredHexIndex();
    const std::string& id1 = hex1->data->nameId;
    const std::string& id2 = hex2->data->nameId;
    if (id1.empty() || id2.empty()) return;
    // Only the slots standing at the two places can be theirs.
    const std::vector<int32_t> atHex2 = slotPlaces_.At(hex2NewPosition, last, ReadPosition);
    const std::vector<int32_t> atHex1 = slotPlaces_.At(hex1NewPosition, last, ReadPosition);
    for (int32_t j : atHex2) {
        if (j > last || !SlotNames(j, id1)) continue;
        Vector3 jPosition;
        if (!ReadPosition(j, jPosition) || !isSamePlace(jPosition, hex2NewPosition)) continue;
        for (int32_t i : atHex1) {
            // Two tiles of one kind: the slot just taken for hex1 is not hex2's.
            if (i == j || i > last || !SlotNames(i, id2)) continue;
            Vector3 iPosition;
            if (!ReadPosition(i, iPosition) || !isSamePlace(iPosition, hex1NewPosition)) continue;
            platform::CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(j), hex2->transform()->position());
            platform::CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(i), hex1->transform()->position());
            slotPlaces_.Placed(j, hex2->transform()->position());
            slotPlaces_.Placed(i, hex1->transform()->position());
            return;
        }
    }
}

void SaveLoadFreeGame::OnHexOverlayed(HexOfWorld* hex) {
    if (!isFreeMode() || !platform::IsAlive(hex)) return;
    // The new kind's slot may already be written (the deck hands it over on the same event): the
    // newest slot at the place is kept when it names the new kind.
    const int32_t last = StoredHexIndex();
    const Vector3 position = hex->transform()->position();
    std::vector<int32_t> slots = slotPlaces_.At(position, last, ReadPosition);
    bool newest = true;
    for (auto p = slots.rbegin(); p != slots.rend(); ++p) {
        Vector3 stored;
        if (*p > last || !ReadPosition(*p, stored) || !isSamePlace(stored, position)) continue;
        const bool keep = newest && hex->data && SlotNames(*p, hex->data->nameId);
        newest = false;
        if (!keep) DeleteSlot(*p);
    }
}

void SaveLoadFreeGame::OnMergeCreatedHex(HexOfWorld* hex) {
    if (!isFreeMode() || !platform::IsAlive(hex)) return;
    // A merge lays a tile the deck never saw: it is saved like a laid one.
    hex->gameObject()->AddComponent<SaveDataHex>();
    IncreasingCurrentHexIndex();
}

void SaveLoadFreeGame::OnMergeDestroyedHex(HexOfWorld* hex) {
    if (isFreeMode()) DeleteSaveDataHex(hex);
}

// ---------------------------------------------------------------------------------------------
// Restoring

std::vector<SaveLoadFreeGame::StoredSlot> SaveLoadFreeGame::ReadSlots() const {
    std::vector<StoredSlot> slots;
    board::GameSettings* settings = board::GameSettings::Instance();
    if (!settings) return slots;
    platform::PrefsStore& store = PlayerPrefs::Store();
    for (int32_t i = 1; i <= currentHexIndex; ++i) {
        const std::string idKey = PrefsKeys::SlotId(i);
        const auto idKind = store.KindOf(idKey);
        if (!idKind) continue;  // an emptied slot
        if (*idKind != PrefsKind::Text) {
            Log::Warning(SlotText(i) + ": the tile id \"" + idKey + "\" is not a text; slot skipped");
            continue;
        }
        const std::string id = PlayerPrefs::GetString(idKey);
        StoredSlot slot;
        slot.index = i;
        for (const auto& kind : settings->freeModeHexes)
            if (kind && kind->data.nameId == id) {
                slot.kind = kind.get();
                break;
            }
        // A merge lays the bonus tile, which the free-play deal never holds.
        if (board::SingletonHexCollection* deck = board::SingletonHexCollection::Instance();
            !slot.kind && deck && deck->bonusHexPrefub && deck->bonusHexPrefub->data.nameId == id)
            slot.kind = deck->bonusHexPrefub.get();
        if (!slot.kind) {
            Log::Warning(SlotText(i) + ": the tile kind \"" + id + "\" is not a free-play tile; slot skipped");
            continue;
        }
        if (!ReadPosition(i, slot.position)) {
            Log::Warning(SlotText(i) + ": \"" + PrefsKeys::SlotPosition(i) + "\" holds no position; slot skipped");
            continue;
        }
        const std::string angleKey = PrefsKeys::SlotHexCurrentAngle(i);
        if (const auto angleKind = store.KindOf(angleKey); angleKind && *angleKind != PrefsKind::Int) {
            Log::Warning(SlotText(i) + ": \"" + angleKey + "\" is not a number; slot skipped");
            continue;
        }
        slot.angle = PlayerPrefs::GetInt(angleKey, 0);
        if (TurnsForAngle(slot.angle) < 0) {
            Log::Warning(SlotText(i) + ": the angle " + std::to_string(slot.angle) +
                         " is not a turn of 60 degrees from 0 to 300; slot skipped");
            continue;
        }
        // The model's rotation is only its look: an unreadable one falls back to the identity.
        platform::Quaternion rotation = platform::CompoundPrefs::GetQuaternion(PrefsKeys::SlotHexPrefabRotation(i));
        const float length = glm::length(rotation);
        slot.rotation = std::isfinite(length) && length > 1e-3f ? rotation / length : platform::kIdentityRotation;
        slots.push_back(slot);
    }
    // One place holds one tile: where slots overlap (left by an older version or a damaged store),
    // the newest slot wins. Nothing is deleted; the older slot is only not built.
    std::unordered_map<board::HexCoord, size_t, board::HexCoord::Hash> newest;
    for (size_t a = 0; a < slots.size(); ++a) newest[board::HexCoord::FromWorld(slots[a].position)] = a;
    std::vector<StoredSlot> unique;
    unique.reserve(slots.size());
    for (size_t a = 0; a < slots.size(); ++a) {
        if (newest[board::HexCoord::FromWorld(slots[a].position)] != a) {
            Log::Warning(SlotText(slots[a].index) + " stands where a newer slot stands; slot skipped");
            continue;
        }
        unique.push_back(slots[a]);
    }
    return unique;
}

HexOfWorld* SaveLoadFreeGame::BuildCell(const StoredSlot& slot) {
    const board::CellOfWorldData& kindData = slot.kind->data;
    GameObject* object = parentCell->Instantiate();
    object->transform()->SetPosition(transform()->position());
    object->SetName("Hex " + kindData.nameId);
    auto* cell = object->GetComponent<HexOfWorld>();
    if (!cell) {
        Log::Error("SaveLoadFreeGame: the cell template has no HexOfWorld");
        platform::Destroy(object);
        return nullptr;
    }
    object->transform()->SetPosition(slot.position);

    // The kind at turn 0, then turned to the stored angle without sound, animation or events; the
    // model takes the stored rotation rather than one computed from the angle. The model the
    // template made is kept and repainted (every kind shares its shape): freeing and remaking one
    // for each of thousands of tiles would strew the heap with holes that slow every later
    // allocation of the game.
    auto data = kindData.Copy();
    data->currentAngle = 0;
    cell->ChangeModel(data, slot.rotation);
    cell->SetModelWorldRotation(slot.rotation);
    cell->RotateLeftNewHexInFreeGame(TurnsForAngle(slot.angle));
    cell->setCurrentDataAngle(slot.angle);
    cell->UpdateText();
    newHexes.emplace_back(cell);

    if (GameObject* model = cell->model())
        for (auto* particles : model->GetComponentsInChildren<platform::ParticleSystem>()) particles->Play();

    LoadQuestData(slot.index, cell);
    return cell;
}

void SaveLoadFreeGame::LoadHex() {
    newHexes.clear();
    if (currentHexIndex < 1) return;
    if (!parentCell || !*parentCell) {
        Log::Error("SaveLoadFreeGame: no cell template (parentCell); the saved board is not restored");
        return;
    }
    // Read with the board rather than at the first tile laid or quest closed in play, where a big
    // board's slots would cost a hitch.
    if (!questSlotsRead_) ReadQuestSlots(currentHexIndex);
    slotPlaces_.ReadUpTo(currentHexIndex, ReadPosition);
    for (const StoredSlot& slot : ReadSlots()) BuildCell(slot);
}

void SaveLoadFreeGame::LoadQuestData(int32_t index, HexOfWorld* cell) {
    const std::string key = PrefsKeys::SlotQuestId(index);
    if (!platform::IsAlive(cell) || !PlayerPrefs::HasKey(key)) return;
    const std::string questID = PlayerPrefs::GetString(key);
    board::SingletonHexCollection* deck = board::SingletonHexCollection::Instance();
    chains::QuestHexDataConfig* found = nullptr;
    if (deck)
        for (const auto& [sideType, configs] : deck->quests) {
            for (const auto& config : configs)
                if (config && config->questData.questID == questID) {
                    found = config.get();
                    break;
                }
            if (found) break;
        }
    // A tile marked as a quest tile without quest data would be judged on nothing: it stays plain.
    if (!found) {
        Log::Warning(SlotText(index) + ": the quest \"" + questID + "\" is unknown; the tile is restored without it");
        return;
    }
    cell->MakeQuestHex(found);
    AddQuestHexInQuestTrackerEvent.Invoke(cell);
    UpdateQuestScoreEvent.Invoke();
}

size_t SaveLoadFreeGame::TilesPerRestoreStep(size_t tiles) {
    return std::max<size_t>(1, (tiles + kRestoreSteps - 1) / kRestoreSteps);
}

platform::Routine SaveLoadFreeGame::SearchChain(std::vector<platform::Ref<HexOfWorld>> hexes) {
    if (!hexes.empty()) {
        co_await platform::NextPhysicsStep{};
        // Physics sees every restored tile now: each one and the cells around it learn their
        // neighbours, which the bonuses read whether or not a chain runs through them.
        std::vector<HexOfWorld*> restored;
        restored.reserve(hexes.size());
        for (const auto& hex : hexes)
            if (hex) restored.push_back(hex.get());
        const std::unordered_set<const HexOfWorld*> isRestored(restored.begin(), restored.end());
        for (HexOfWorld* hex : restored) hex->UpdateNeightbours();
        for (HexOfWorld* hex : restored)
            for (const auto& [side, neighbour] : hex->neightbours)
                if (HexOfWorld* n = neighbour.get(); n && !isRestored.contains(n)) n->UpdateNeightbours();
        CheckingChainsOfRestoredHexesEvent.Invoke(restored);
    }
    const size_t perStep = TilesPerRestoreStep(hexes.size());
    for (size_t i = 0; i < hexes.size(); ++i) {
        if (i > 0 && i % perStep == 0) co_await platform::NextPhysicsStep{};
        if (HexOfWorld* hex = hexes[i].get()) CheckingСhainNewHexEvent.Invoke(hex);
    }
    LoadTransport(NUMBER_CARS_KEY, carPrefub, CAR_NAME, CAR_WAY_POINTS_KEY);
    LoadTransport(NUMBER_BOATS_KEY, boatPrefub, BOAT_NAME, BOAT_WAY_POINTS_KEY);
    LoadTransport(NUMBER_TRAINS_KEY, trainPrefub, TRAIN_NAME, TRAIN_WAY_POINTS_KEY);
    // The save's text and the searches' working sets are gone now.
    platform::SystemMemory::ReturnFreedPages();
}

HexOfWorld* SaveLoadFreeGame::HexUnderPoint(const Vector3& point) const {
    static std::vector<platform::Collider*> found;
    platform::PhysicsWorld::Get().OverlapSphere(point, 0.1f, platform::LayerMask(cellOfWorldMask), found);
    HexOfWorld* best = nullptr;
    float bestDistance = 0.0f;
    for (platform::Collider* collider : found) {
        HexOfWorld* cell = collider ? collider->gameObject()->GetComponent<HexOfWorld>() : nullptr;
        if (!cell) continue;
        const Vector3 d = cell->transform()->position() - point;
        const float distance = d.x * d.x + d.z * d.z;
        if (!best || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

void SaveLoadFreeGame::LoadTransport(std::string_view countKey, const std::shared_ptr<const platform::Template>& prefub,
                                     std::string_view nameSuffix, std::string_view wayPointSuffix) {
    const int32_t count = SlotCount::Read(countKey, wayPointSuffix);
    if (count <= 0) return;
    if (!prefub || !*prefub) {
        Log::Warning("SaveLoadFreeGame: " + std::to_string(count) + " vehicles of" + std::string(nameSuffix) +
                     " are saved but no template is set; they are not restored");
        return;
    }
    platform::Transform* parent = transform()->parent();
    // Vehicles are numbered 1 to the count without gaps: one that cannot come back leaves its number
    // to the next, so names stay unique and the stored count names exactly the vehicles restored.
    int32_t restored = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string wayPointsKey = PrefsKeys::Slot(i, wayPointSuffix);
        const std::vector<Vector3> wayPoints = platform::CompoundPrefs::GetVector3List(wayPointsKey);
        // A vehicle is placed at its first way point: without a route there is nothing to restore.
        if (wayPoints.size() < 2) {
            Log::Warning("SaveLoadFreeGame: \"" + wayPointsKey + "\" holds no route of two way points; vehicle skipped");
            PlayerPrefs::DeleteKey(wayPointsKey);
            continue;
        }
        GameObject* vehicle = prefub->Instantiate(parent);
        auto* traffic = vehicle->GetComponent<chains::Traffic>();
        if (!traffic) {
            Log::Error("SaveLoadFreeGame: the vehicle template of" + std::string(nameSuffix) + " has no Traffic");
            platform::Destroy(vehicle);
            return;
        }
        restored += 1;
        vehicle->SetName(PrefsKeys::VehicleName(restored, nameSuffix));
        if (restored != i) {
            PlayerPrefs::DeleteKey(wayPointsKey);
            platform::CompoundPrefs::SetVector3List(PrefsKeys::Slot(restored, wayPointSuffix), wayPoints);
        }
        traffic->wayPoints.insert(traffic->wayPoints.end(), wayPoints.begin(), wayPoints.end());
        traffic->forCopy = traffic->wayPoints;
        vehicle->transform()->SetPosition(wayPoints.front());
        if (chainDetection) chainDetection->AddNumberTransport(vehicle, nameSuffix);
        HexOfWorld* lastHex = HexUnderPoint(wayPoints.back());
        HexOfWorld* firstHex = HexUnderPoint(wayPoints.front());
        AssigningFirstAndLastHexesAfterLoadingGameEvent.Invoke(lastHex);
        if (AssigningFirstAndLastHexesAfterLoadingGameEvent.HasListeners())
            AssigningFirstAndLastHexesAfterLoadingGameEvent.Invoke(firstHex);
        traffic->BuildingWayOfMovement();
    }
    if (restored != count) PlayerPrefs::SetInt(countKey, restored);
}

}  // namespace hexmoor::persistence

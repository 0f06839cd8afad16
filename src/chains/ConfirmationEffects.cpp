/*
 * Turns chain and quest events into short-lived visual effects. Each handler flashes the tiles at
 * once, and a closed quest also gets a particle burst and, where possible, a task panel row. The
 * handler then hands an Effect to Begin, which stores it and switches per-frame updating on.
 * Update ages the stored effects, animates their rows, removes the expired ones and switches
 * itself off when none remain. A growing chain is first cut down to its nearest tiles, by walking
 * either the members or the places round the new tile.
 */
#include "chains/ConfirmationEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "board/HexCellIndex.h"
#include "board/HexOfWorld.h"
#include "chains/HexTaskGameUI.h"
#include "chains/QuestsTracker.h"
#include "chains/VisitedCells.h"
#include "look/ParticlePresets.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hexmoor::chains {

using board::HexOfWorld;
using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using platform::Vector4;

namespace {

// Resting colours of the row's card and its text; AnimateRow starts from the card colours each
// frame, so its flashes never accumulate.
constexpr Vector4 kDoneRow{0.78f, 0.95f, 0.78f, 1.0f};
constexpr Vector4 kFailedRow{0.99f, 0.80f, 0.77f, 1.0f};
constexpr Vector4 kDoneMark{0.07f, 0.42f, 0.16f, 1.0f};
constexpr Vector4 kFailedMark{0.70f, 0.13f, 0.10f, 1.0f};
constexpr glm::vec2 kRowSize{190.0f, 44.0f};

// Null for a null tile, a tile without a model or a model without a visual, so callers need a
// single test.
look::TileVisual* VisualOf(HexOfWorld* tile) {
    GameObject* model = tile ? tile->model() : nullptr;
    return model ? model->GetComponentInChildren<look::TileVisual>() : nullptr;
}

GameObject* Child(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<platform::RectTransform>()->Place(anchor, at, size);
    return go;
}

platform::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, glm::vec2 anchor,
                      glm::vec2 at, glm::vec2 box, Vector4 color) {
    auto* label = Child(parent, name, anchor, at, box)->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

}  // namespace

const char* ConfirmationEffects::KindName(Kind kind) {
    switch (kind) {
        case Kind::ChainHighlight: return "chainHighlight";
        case Kind::QuestCompleted: return "questCompleted";
        case Kind::QuestFailed: return "questFailed";
    }
    // Reached only by a value outside the enum. With no default case, compilers that check enum
    // switches can point out a new kind left unhandled.
    return "chainHighlight";
}

void ConfirmationEffects::Awake() {
    // Updating stays off until Begin has an effect to age, so an idle component costs nothing per
    // frame.
    Subscribe(true);
    SetUpdating(kUpdate, false);
}

void ConfirmationEffects::OnDestroy() { Subscribe(false); }

// Both branches must name the same three event and handler pairs: a handler left subscribed would
// be called on a destroyed component.
void ConfirmationEffects::Subscribe(bool on) {
    if (on) {
        ChainDetection::OnChainGrow.Subscribe(this, &ConfirmationEffects::ChainGrow);
        QuestsTracker::OnQuestWasComplited.Subscribe(this, &ConfirmationEffects::QuestCompleted);
        QuestsTracker::OnQuestWasFailed.Subscribe(this, &ConfirmationEffects::QuestFailed);
    } else {
        ChainDetection::OnChainGrow.Unsubscribe(this, &ConfirmationEffects::ChainGrow);
        QuestsTracker::OnQuestWasComplited.Unsubscribe(this, &ConfirmationEffects::QuestCompleted);
        QuestsTracker::OnQuestWasFailed.Unsubscribe(this, &ConfirmationEffects::QuestFailed);
    }
}

// A strict ordering, as nth_element and sort require, so distances are compared exactly: a
// tolerance would make "equal" non-transitive. Addresses decide only between cells with the same
// distance and place, through std::less because a plain < on unrelated pointers is unspecified.
bool ConfirmationEffects::Nearer(const Lit& a, const Lit& b) {
    if (a.squared != b.squared) return a.squared < b.squared;
    if (a.place.q != b.place.q) return a.place.q < b.place.q;
    if (a.place.r != b.place.r) return a.place.r < b.place.r;
    return std::less<const HexOfWorld*>()(a.cell, b.cell);
}

void ConfirmationEffects::ChainGrow(const ChainDetection::ChangedChains& chains, HexOfWorld* tile) {
    // The tiles of the chains the score panel pays for (more than one tile), nearest the new one first.
    const Vector3 from = platform::IsAlive(tile) ? tile->transform()->position() : Vector3(0.0f);
    // Borrowed pointers, valid only while the caller's list of chains lives, so none are kept in
    // the Effect.
    std::vector<const Chain*> scoring;
    // Counts a tile once for each scoring chain that holds it, so it can exceed the number of
    // distinct tiles. Chains of 5, 1 and 3 tiles give two scoring chains and 8 members.
    size_t members = 0;
    for (const auto& chain : chains)
        if (chain && chain->size() >= 2) {
            scoring.push_back(chain.get());
            members += chain->size();
        }
    if (scoring.empty()) return;
    // Both searches fill this list. The ring search leaves it empty whenever it returns false, so
    // the member walk can start from scratch. By default the rings are tried from 1001 members on,
    // and even with ringWalkMembers at 0 they need more than 120.
    std::vector<Lit> lit;
    // A long chain lights the stretch round the new tile: a confirmation costs the same however long it is.
    // The rings cost some hundreds of lookups however long the chain: below a thousand members or so,
    // walking the members is cheaper.
    if (members <= std::max(ringWalkMembers, kMaxHighlightedTiles) || !NearestByRings(scoring, members, tile, from, lit)) {
        // A tile shared by two scoring chains must be lit once, or it would take two of the
        // limited places.
        VisitedCells<HexOfWorld> seen;
        lit.reserve(members);
        for (const Chain* chain : scoring)
            for (const auto& member : chain->chain)
                if (HexOfWorld* cell = member.get(); cell && seen.insert(cell)) lit.push_back(LitOf(cell, from));
    }
    if (lit.empty()) return;
    if (lit.size() > kMaxHighlightedTiles) {
        // Moves the nearest 120 to the front without ordering the rest, so the full sort below
        // handles 120 entries at most.
        std::nth_element(lit.begin(), lit.begin() + (kMaxHighlightedTiles - 1), lit.end(), Nearer);
        lit.resize(kMaxHighlightedTiles);
    }
    std::sort(lit.begin(), lit.end(), Nearer);
    Effect effect;
    effect.kind = Kind::ChainHighlight;
    effect.duration = chainHighlightSeconds;
    for (const Lit& entry : lit) {
        // The wave's offset is 0.04 per unit of distance, capped at 0.2: distance 3 gives 0.12,
        // and 5 or more gives 0.2. With the default one second, a 0.8 flash plus that cap just
        // fills the effect's duration.
        const float distance = std::sqrt(entry.squared);
        effect.tiles.emplace_back(entry.cell);
        // A wave from the tile just laid along its chains.
        if (look::TileVisual* visual = VisualOf(entry.cell))
            visual->Flash(kChainGlow, chainHighlightSeconds * 0.8f, 0.12f, std::min(0.04f * distance, 0.2f));
    }
    Begin(std::move(effect));
}

ConfirmationEffects::Lit ConfirmationEffects::LitOf(HexOfWorld* cell, const Vector3& from) {
    // Ranked by squared distance (the same order): a long chain pays no root per tile.
    const Vector3 at = cell->transform()->position();
    // Height counts too: an offset of (3, 0, 4) gives 25, and the same offset raised by 1 gives
    // 26.
    const Vector3 d = at - from;
    return {glm::dot(d, d), board::HexCoord::FromWorld(at), cell};
}

bool ConfirmationEffects::NearestByRings(const std::vector<const Chain*>& scoring, size_t members, HexOfWorld* tile,
                                         const Vector3& from, std::vector<Lit>& lit) {
    if (!platform::IsAlive(tile)) return false;
    if (!detection) detection = platform::FindObjectOfType<ChainDetection>();
    const ChainDetection* tracked = detection.get();
    if (!tracked) return false;
    // Whether a cell is a member, from the lists' index of the chains that hold each tile.
    std::vector<std::pair<const ChainList*, const Chain*>> held;
    // One chain missing from its list rules out the whole ring search, because its tiles could not
    // be recognised and would be left out.
    for (const Chain* chain : scoring) {
        const ChainList* list = tracked->ChainsOf(chain->chainType);
        if (!list || list->IndexOf(chain) < 0) return false;
        held.emplace_back(list, chain);
    }
    VisitedCells<HexOfWorld> seen;
    // Cells are marked as seen before the membership test, so one met again is skipped whether or
    // not it belonged. The first chain holding a cell is enough, hence the early return.
    auto take = [&](HexOfWorld* cell) {
        if (!cell || !seen.insert(cell)) return;
        for (const auto& [list, chain] : held)
            if (list->Holds(chain, cell)) {
                lit.push_back(LitOf(cell, from));
                return;
            }
    };
    // The tile just laid may join the index only at the next physics step.
    take(tile);
    const board::HexCellIndex& index = board::HexCellIndex::Get();
    const board::HexCoord centre = board::HexCoord::FromWorld(from);
    // Ring k of places lies at least k * kRowStep from the centre, less a cell's play round its
    // place (the new tile's and the member's): once that is past the farthest of the nearest ones,
    // no member further out can be among them.
    constexpr board::Side kRingWalk[] = {board::Side::Right, board::Side::BottomRight, board::Side::BottomLeft,
                                         board::Side::Left, board::Side::TopLeft, board::Side::TopRight};
    // Counts places, occupied or not. Ring k adds 6k, so rings 0 to k make 1 + 3k(k + 1) places.
    size_t visited = 0;
    // The loop has no bound of its own; it ends because visited grows with every ring until one of
    // the two returns is taken. With 1050 members, ring 12 brings 469 places (938, go on) and ring
    // 13 brings 547 (1094, give up) unless enough near tiles were found before.
    for (int32_t k = 0;; ++k) {
        const float reach = static_cast<float>(k) * board::HexCoord::kRowStep - 2.0f * board::HexCoord::kOuterRadius;
        // Reach is negative for the first rings, and squaring it would then make a false distance,
        // so it must be positive first.
        if (lit.size() >= kMaxHighlightedTiles && reach > 0.0f) {
            // Puts the farthest of the nearest 120 at index 119 for the comparison. The list may
            // still be longer and unsorted on return; ChainGrow trims and orders it.
            std::nth_element(lit.begin(), lit.begin() + (kMaxHighlightedTiles - 1), lit.end(), Nearer);
            if (reach * reach > lit[kMaxHighlightedTiles - 1].squared) return true;
        }
        // A chain spread thin is cheaper to walk member by member (a place costs about two members).
        if (visited * 2 > members) {
            // The member walk has its own record of seen cells, so entries left here would be
            // listed twice.
            lit.clear();
            return false;
        }
        // The side walk takes no steps for k = 0, so the centre needs its own visit.
        if (k == 0) {
            ++visited;
            index.ForEachCellAt(centre, take);
            continue;
        }
        // Starts at the top-left corner, k places out, and follows six sides of k steps back to
        // it. Ring 2 visits 12 places, each corner once, because a place is visited before
        // stepping on.
        const board::HexCoord start = board::HexCoord::Direction(board::Side::TopLeft);
        board::HexCoord place{centre.q + start.q * k, centre.r + start.r * k};
        for (board::Side side : kRingWalk)
            for (int32_t step = 0; step < k; ++step) {
                ++visited;
                index.ForEachCellAt(place, take);
                place = place.Neighbour(side);
            }
    }
}

void ConfirmationEffects::QuestCompleted(HexOfWorld* tile) { QuestClosed(tile, Kind::QuestCompleted); }
void ConfirmationEffects::QuestFailed(HexOfWorld* tile) { QuestClosed(tile, Kind::QuestFailed); }

void ConfirmationEffects::QuestClosed(HexOfWorld* tile, Kind kind) {
    if (!platform::IsAlive(tile)) return;
    const bool done = kind == Kind::QuestCompleted;
    platform::ParticleSystem* burst = look::ParticlePresets::Create(
        done ? look::ParticlePresets::Kind::QuestDoneBurst : look::ParticlePresets::Kind::QuestFailedShards,
        transform());
    // Beside the tile, not under it: the tile's own effects are the particle systems it holds.
    burst->transform()->SetPosition(tile->transform()->position() +
                                    Vector3(0.0f, look::TileMeshFactory::kTopHeight + 0.05f, 0.0f));
    burst->Play();
    // The burst is not part of the Effect, so it gets its own timed removal, late enough for the
    // last particles to live out their time.
    platform::Destroy(burst->gameObject(), questEffectSeconds + burst->startLifetime + burst->startLifetimeRandom);
    // A quest's glow outshines the chain's on the same tile.
    if (look::TileVisual* visual = VisualOf(tile))
        visual->Flash(done ? kDoneGlow : kFailedGlow, questEffectSeconds, done ? 0.18f : 0.0f);

    Effect effect;
    effect.kind = kind;
    effect.tiles.emplace_back(tile);
    effect.questID = tile->questData ? tile->questData->questID : "";
    effect.duration = questEffectSeconds;
    // May be null, without a panel or quest data; the effect then runs its time with no row to
    // animate.
    effect.row = FlashRow(tile, kind);
    Begin(std::move(effect));
}

GameObject* ConfirmationEffects::FlashRow(HexOfWorld* tile, Kind kind) {
    if (!tracker) tracker = platform::FindObjectOfType<QuestsTracker>();
    GameObject* panel = tracker ? tracker->containerHexTask.get() : nullptr;
    if (!panel || !tile->questData) return nullptr;
    // Taken before the new row joins the panel, so it means "after the last entry". If the closing
    // entry is second of three, the slot becomes 1; if its transform is not among the children,
    // the search ends at the count again.
    size_t slot = panel->transform()->childCount();
    for (const auto& ref : tracker->hexTasks)
        if (HexTaskGameUI* task = ref.get(); task && task->hex.get() == tile) {
            const auto& rows = panel->transform()->children();
            slot = static_cast<size_t>(std::find(rows.begin(), rows.end(), task->transform()) - rows.begin());
            break;
        }

    const bool done = kind == Kind::QuestCompleted;
    GameObject* row = GameObject::Create(done ? "questDoneRow" : "questFailedRow");
    row->transform()->SetParent(panel->transform(), false);
    // In the place of the entry the tracker is closing, so the panel does not jump.
    row->transform()->SetSiblingIndex(slot);
    row->AddComponent<platform::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    auto* group = row->AddComponent<platform::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    // Sits on the row itself, where AnimateRow looks for it; the icon's image is on a child and
    // keeps its colour.
    auto* card = row->AddComponent<platform::Image>();
    card->color = done ? kDoneRow : kFailedRow;
    card->cornerRadius = 14.0f;
    card->raycastTarget = false;
    auto* icon = Child(row, "questIcon", {0.0f, 0.5f}, {26.0f, 0.0f}, {30.0f, 30.0f})->AddComponent<platform::Image>();
    icon->sprite = tile->questData->questIcon;
    icon->cornerRadius = 15.0f;
    icon->raycastTarget = false;
    const HexQuestData& quest = *tile->questData;
    Label(row, "score", std::to_string(quest.currentScore) + "/" + std::to_string(quest.requireScore), 20.0f,
          {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f}, done ? kDoneMark : kFailedMark);
    Label(row, "mark", done ? "\u2714" : "\u2718", 28.0f, {1.0f, 0.5f}, {-24.0f, 0.0f}, {36.0f, 40.0f},
          done ? kDoneMark : kFailedMark);
    return row;
}

void ConfirmationEffects::Begin(Effect effect) {
    effects_.push_back(std::move(effect));
    // Sets the row's age-zero look at once instead of leaving it plain until the first Update.
    AnimateRow(effects_.back());
    SetUpdating(kUpdate, true);
}

void ConfirmationEffects::Update() {
    // Unscaled time keeps effects running at normal speed when game time is slowed or stopped.
    const float dt = platform::Time::unscaledDeltaTime;
    for (auto it = effects_.begin(); it != effects_.end();) {
        it->age += dt;
        if (it->age < it->duration) {
            AnimateRow(*it);
            ++it;
            continue;
        }
        if (GameObject* row = it->row.get()) platform::Destroy(row);
        // Erase returns the following effect, so this branch must not advance the iterator as
        // well.
        it = effects_.erase(it);
    }
    if (effects_.empty()) SetUpdating(kUpdate, false);
}

void ConfirmationEffects::AnimateRow(const Effect& effect) {
    GameObject* row = effect.row.get();
    if (!row) return;
    // The floor of 0.01 prevents a division by zero when a duration is set to 0. The flash is 1 at
    // u = 0, 0 at 0.1 and 1 again at 0.2.
    const float u = std::clamp(effect.age / std::max(effect.duration, 0.01f), 0.0f, 1.0f);
    // Three flashes to white, then a fade over the last third.
    const float flash = u < 0.6f ? 0.5f + 0.5f * std::cos(u / 0.6f * 3.0f * glm::two_pi<float>()) : 0.0f;
    if (auto* card = row->GetComponent<platform::Image>()) {
        const Vector4 base = effect.kind == Kind::QuestCompleted ? kDoneRow : kFailedRow;
        // Goes at most 70% of the way to white: a red channel of 0.78 peaks at 0.934. Alpha stays
        // 1 here, since fading is left to the group.
        card->color = glm::mix(base, Vector4(1.0f), 0.7f * flash);
    }
    // Dividing by 0.34 makes the fade start at 1 without a jump: u = 0.83 gives 0.5 and u = 1
    // gives 0.
    if (auto* group = row->GetComponent<platform::CanvasGroup>()) group->alpha = u < 0.66f ? 1.0f : (1.0f - u) / 0.34f;
}

}  // namespace hexmoor::chains

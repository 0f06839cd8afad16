#pragma once
#include <string>
#include <vector>

#include "board/HexCoord.h"
#include "chains/ChainDetection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

class QuestsTracker;

// What a confirmation shows beyond the points: the chains that scored lift and glow for a moment,
// and a quest closed on a tile bursts there (green sparks when met, red flakes crumbling off when
// overshot) while its row in the task panel flashes with a tick or a cross before it goes.
class ConfirmationEffects : public platform::Component {
public:
    using HexOfWorld = board::HexOfWorld;
    enum class Kind { ChainHighlight, QuestCompleted, QuestFailed };
    static const char* KindName(Kind kind);

    struct Effect {
        Kind kind = Kind::ChainHighlight;
        std::vector<platform::Ref<HexOfWorld>> tiles;
        std::string questID;
        // The flashing task panel row of a closed quest; none for a chain.
        platform::Ref<platform::GameObject> row;
        float age = 0.0f;
        float duration = 0.0f;
    };

    static constexpr platform::Vector3 kChainGlow{0.32f, 0.26f, 0.08f};
    static constexpr platform::Vector3 kDoneGlow{0.15f, 0.65f, 0.2f};
    // Added to the lit colour: below zero it darkens, so a failed tile reddens and dims at once.
    static constexpr platform::Vector3 kFailedGlow{0.5f, -0.3f, -0.2f};

    float chainHighlightSeconds = 1.0f;
    // The most tiles a scoring chain lights: those nearest the tile just laid.
    static constexpr size_t kMaxHighlightedTiles = 120;
    // From this many members on, the nearest are found round the new tile rather than among them all.
    size_t ringWalkMembers = 1000;
    float questEffectSeconds = 1.6f;
    // The quest tracker whose task panel holds the rows; found in the scene when not set.
    platform::Ref<QuestsTracker> tracker;
    // The chain tracker whose lists tell a long chain's tiles round the new one; found in the scene
    // when not set (without one, every member is looked at).
    platform::Ref<ChainDetection> detection;

    // The effects running now, oldest first.
    const std::vector<Effect>& effects() const { return effects_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ChainGrow(const ChainDetection::ChangedChains& chains, HexOfWorld* tile);
    void QuestCompleted(HexOfWorld* tile);
    void QuestFailed(HexOfWorld* tile);

private:
    struct Lit {
        float squared = 0.0f;  // from the new tile
        board::HexCoord place;
        HexOfWorld* cell = nullptr;
    };
    // Nearest first; at one distance by place, so the choice never rests on where cells lie in memory.
    static bool Nearer(const Lit& a, const Lit& b);
    static Lit LitOf(HexOfWorld* cell, const platform::Vector3& from);
    // The members nearest the new tile found by walking rings of places out from it, enough of them
    // that the nearest are among them; false (nothing kept) where walking every member costs less.
    bool NearestByRings(const std::vector<const Chain*>& scoring, size_t members, HexOfWorld* tile,
                        const platform::Vector3& from, std::vector<Lit>& lit);
    void QuestClosed(HexOfWorld* tile, Kind kind);
    // A row in the task panel where the quest's entry stands (at the end when it has none).
    platform::GameObject* FlashRow(HexOfWorld* tile, Kind kind);
    void Begin(Effect effect);
    static void AnimateRow(const Effect& effect);
    void Subscribe(bool on);

    std::vector<Effect> effects_;
};

}  // namespace hexmoor::chains

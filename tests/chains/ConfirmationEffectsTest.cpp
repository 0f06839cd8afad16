// The look of a confirmation on the tiles: a scoring chain glows and hops, then rests exactly as
// before (a long chain round the new tile only); a closed quest bursts on its tile in its own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "chains/ChainsFixture.h"
#include "chains/ConfirmationEffects.h"
#include "look/TileVisual.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hexmoor::test {
namespace {

using board::HexCoord;

// Adds the effects component to the chain scene and reads its results from two sides: the list of
// running effects, and the glow, height and particles that the tiles really show.
class ConfirmationEffectsTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        effects = platform::GameObject::Create("Effects")->AddComponent<chains::ConfirmationEffects>();
        // The tracker exists only once the base SetUp has run, so the link is made here.
        effects->tracker = quests;
    }
    static look::TileVisual* Visual(HexOfWorld* cell) {
        // Looked up afresh on each call through the tile's current model, so no pointer to a
        // visual is held between frames.
        return cell->model()->GetComponentInChildren<look::TileVisual>();
    }
    static platform::Vector3 Glow(HexOfWorld* cell) { return Visual(cell)->meshRenderer()->emissionBoost; }
    static float Hop(HexOfWorld* cell) { return Visual(cell)->transform()->localPosition().y; }
    static int LiveBursts(const std::string& name) {
        // A system counts only while it has particles and is not due for destruction, so an
        // emitter that has run dry, or one waiting to be removed, adds nothing.
        int n = 0;
        for (auto* ps : platform::FindObjectsOfType<platform::ParticleSystem>())
            n += ps->gameObject()->name() == name && !ps->gameObject()->isDestroyRequested() && ps->particleCount() > 0;
        return n;
    }
    chains::ConfirmationEffects* effects = nullptr;
};

TEST_F(ConfirmationEffectsTest, AScoringChainGlowsAndHopsForAMomentThenRestsExactlyAsBefore) {
    HexOfWorld* a = Place(road, 0, 0);
    HexOfWorld* apart = Place(road, 5, 0);
    EXPECT_TRUE(effects->effects().empty()) << "tiles that pay nothing light nothing";

    // This tile's Left side meets the Right side of the tile at q 0, giving a chain of two that
    // pays. The tile at q 5 touches neither and serves as the control.
    HexOfWorld* b = Place(road, 1, 0);
    ASSERT_EQ(effects->effects().size(), 1u);
    // Samples the effect while it is still running; a further second below takes it past its end.
    driver.Seconds(0.3);
    for (HexOfWorld* tile : {a, b}) {
        EXPECT_GT(Glow(tile).r, 0.05f);
        EXPECT_GT(Hop(tile), 0.02f);
    }
    EXPECT_EQ(Glow(apart), platform::Vector3(0.0f));
    EXPECT_EQ(Hop(apart), 0.0f);

    driver.Seconds(1.0);
    EXPECT_TRUE(effects->effects().empty());
    // Compared with exact zeros, not a tolerance: an offset left behind, however small, would add
    // up over repeated confirmations.
    for (HexOfWorld* tile : {a, b}) {
        EXPECT_EQ(Glow(tile), platform::Vector3(0.0f));
        EXPECT_EQ(Hop(tile), 0.0f);
    }
}

TEST_F(ConfirmationEffectsTest, ALongChainLightsTheStretchRoundTheNewTile) {
    const int length = static_cast<int>(chains::ConfirmationEffects::kMaxHighlightedTiles) + 10;
    // Build raises no placement events, so the single effect found below comes from the tile
    // placed at the end of the row.
    Build(road, Row(0, 0, length));
    // The far end lies kMaxHighlightedTiles + 10 steps from the new tile, so a stretch of
    // kMaxHighlightedTiles round that tile cannot reach it.
    HexOfWorld* far = CellAt(0, 0);
    HexOfWorld* tile = Place(road, length, 0);
    ASSERT_EQ(effects->effects().size(), 1u);
    const auto& lit = effects->effects()[0].tiles;
    EXPECT_EQ(lit.size(), chains::ConfirmationEffects::kMaxHighlightedTiles);
    EXPECT_NE(std::find(lit.begin(), lit.end(), platform::Ref<HexOfWorld>(tile)), lit.end());
    EXPECT_EQ(std::find(lit.begin(), lit.end(), platform::Ref<HexOfWorld>(far)), lit.end());
}

// A wide patch of one chain: the lit tiles are exactly the nearest ones round the new tile, nearest
// first (at one distance by place), wherever on the patch it lands, whether they are found round the
// tile or among all the members.
TEST_F(ConfirmationEffectsTest, AWidePatchLightsExactlyTheTilesNearestTheNewOne) {
    constexpr size_t kMax = chains::ConfirmationEffects::kMaxHighlightedTiles;
    struct Case {
        const char* name;
        int q, r;  // the new tile, on or beside the patch q 0..23, r 0..15
    };
    // Moving on by 60 columns is enough: one round uses at most q -1 to 24 relative to its start,
    // so the next begins no earlier than 59 and cannot join the same forest chain.
    int apart = 0;  // each patch stands apart from the others
    // The two values lie on either side of the chain's size, which is 384 or 385 tiles here, so
    // both ways of finding the nearest tiles run on the same boards and must give the same answer.
    for (size_t ringWalkMembers : {size_t{0}, size_t{100000}})
        for (const Case& c : {Case{"inside", 11, 8}, Case{"at a corner", -1, 0}, Case{"beside an edge", 24, 8}}) {
            SCOPED_TRACE(std::string(c.name) + (ringWalkMembers ? ", among the members" : ", round the tile"));
            effects->ringWalkMembers = ringWalkMembers;
            std::vector<std::pair<int, int>> patch;
            // The new tile's own place is left out. For the inside case this leaves a hole at (11,
            // 8), so 383 tiles are laid and the placed one makes 384; the other two cases lay the
            // full 24 by 16.
            for (int r = 0; r < 16; ++r)
                for (int q = 0; q < 24; ++q)
                    if (q != c.q || r != c.r) patch.emplace_back(q + apart, r);
            Build(forest, patch);
            HexOfWorld* tile = Place(forest, c.q + apart, c.r);
            ASSERT_EQ(effects->effects().size(), 1u);

            struct Ranked {
                float squared;
                HexCoord place;
                HexOfWorld* cell;
            };
            std::vector<Ranked> all;
            const platform::Vector3 from = tile->transform()->position();
            for (auto [q, r] : patch) {
                HexOfWorld* cell = CellAt(q, r);
                const platform::Vector3 d = cell->transform()->position() - from;
                all.push_back({glm::dot(d, d), HexCoord(q, r), cell});
            }
            // The new tile was not in the patch, so it is added by hand; its distance of zero puts
            // it first.
            all.push_back({0.0f, HexCoord(c.q + apart, c.r), tile});
            // Distance alone leaves ties, and std::sort keeps no order among equals, so q and then
            // r settle them. Round a new tile at (11, 8), the neighbour at (10, 8) comes before
            // the one at (12, 8).
            std::sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
                return std::tie(a.squared, a.place.q, a.place.r) < std::tie(b.squared, b.place.q, b.place.r);
            });
            std::vector<HexOfWorld*> expected, lit;
            for (size_t i = 0; i < kMax; ++i) expected.push_back(all[i].cell);
            for (const auto& cell : effects->effects()[0].tiles) lit.push_back(cell.get());
            // Compares the sequences, not just the sets, so the nearest-first order is checked as
            // well.
            EXPECT_EQ(lit, expected);
            apart += 60;
            // Lets the effect run out, so the next round again finds exactly one.
            driver.Seconds(2.0);
            ASSERT_TRUE(effects->effects().empty());
        }
}

TEST_F(ConfirmationEffectsTest, AClosedQuestBurstsOnItsTileInItsOwnColour) {
    struct Case {
        int require;  // the two-tile road chain scores 4
        const char* burst;
        chains::ConfirmationEffects::Kind kind;
        bool green;
    };
    // The chain's 4 points meet a requirement of 4 and complete the quest; against a requirement
    // of 2 they overshoot and fail it.
    for (const Case& c : {Case{4, "QuestDoneBurst", chains::ConfirmationEffects::Kind::QuestCompleted, true},
                          Case{2, "QuestFailedShards", chains::ConfirmationEffects::Kind::QuestFailed, false}}) {
        Place(road, 0, 0);
        HexOfWorld* tile = Place(road, 1, 0, Quest("road", SideType::Road, c.require));
        // The flag is dropped on completion and on failure alike, so this holds for both cases.
        ASSERT_FALSE(tile->isQuestHex) << c.burst << ": the quest was not closed";
        // The confirmation starts one effect for the paying chain and one for the quest, in that
        // order, which is why the quest's is read at index 1.
        ASSERT_EQ(effects->effects().size(), 2u) << c.burst;
        EXPECT_EQ(effects->effects()[1].kind, c.kind);
        // A few frames give the burst time to emit, since LiveBursts ignores a system without
        // particles.
        driver.Frames(3);
        EXPECT_EQ(LiveBursts(c.burst), 1) << c.burst;
        const platform::Vector3 glow = Glow(tile);
        EXPECT_EQ(glow.g > glow.r, c.green) << c.burst;

        driver.Seconds(3.5);
        EXPECT_TRUE(effects->effects().empty());
        EXPECT_EQ(LiveBursts(c.burst), 0) << c.burst << ": the burst outlived its effect";
        // Both cases use places (0, 0) and (1, 0), so the board is emptied between them. A
        // leftover road would join the next chain and change its score. References to tiles
        // already gone are skipped.
        for (const auto& cell : laid)
            if (cell) platform::Engine::Get().DestroyImmediate(cell->gameObject());
        laid.clear();
        Settle();
    }
}

}  // namespace
}  // namespace hexmoor::test

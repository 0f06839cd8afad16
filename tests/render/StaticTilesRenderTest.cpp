#include <cstdlib>
#include <functional>

#include "board/HexCoord.h"
#include "render/RenderFixture.h"

#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {
const TileVisual::SideKinds kKinds[] = {
    {"Forest", "Field", "Forest", "Nothing", "City", "Nothing"}, {"River", "Nothing", "Nothing", "Lake", "Nothing", "River"},
    {"City", "City", "Road", "City", "Field", "Road"},           {"Field", "Barn", "Field", "Nothing", "Field", "Field"},
};

// A board of a few chunks, seen from a player's height so that part of it is out of view.
class StaticTilesRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeCamera({1.0f, 5.0f, -5.5f}, {45, 10, 0})->backgroundColor = {0.55f, 0.45f, 0.75f, 1};
        for (int q = -7; q <= 7; ++q)
            for (int r = -7; r <= 7; ++r) {
                if (std::abs(q + r) > 7) continue;
                kinds.push_back(static_cast<size_t>((q * 3 + r * 5 + 40) % 4));
                TileVisual* t = TileVisual::Create(kKinds[kinds.back()]);
                t->transform()->SetPosition(hexmoor::board::HexCoord(q, r).WorldPosition());
                tiles.push_back(t);
            }
    }
    void TearDown() override {
        TileMeshFactory::SetSeason("Summer");
        RenderFixture::TearDown();
    }
    static void SetAllStatic(bool on) {
        for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) r->SetStatic(on);
    }
    // The same scene drawn with every renderer walked each frame.
    PixelImage DrawnDynamically() {
        SetAllStatic(false);
        window.renderer().RenderFrame(Screen::width, Screen::height);
        PixelImage img = window.renderer().ReadPixels();
        SetAllStatic(true);
        return img;
    }
    static double DifferingShare(const PixelImage& a, const PixelImage& b) {
        size_t differ = 0;
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 8) {
                    ++differ;
                    break;
                }
        return static_cast<double>(differ) / static_cast<double>(a.pixels.size() / 4);
    }
    // A new tile of the same kind just above an old one: in its chunk, and seen.
    void LayOver(size_t under) {
        TileVisual* t = TileVisual::Create(kKinds[kinds[under]]);
        t->transform()->SetPosition(tiles[under]->transform()->position() + Vector3(0.0f, 0.05f, 0.0f));
    }
    std::vector<TileVisual*> tiles;
    std::vector<size_t> kinds;  // of each tile, in kKinds
    static constexpr size_t kMiddle = 84, kEast = 139;  // at (0, 0) and (4, 1), in view
};
}  // namespace

// The chunks' buffers kept on the GPU show what walking every renderer shows, after each kind of
// change a laid board goes through; a stale buffer would show the old picture. (Levels of detail
// are off: chunks pick theirs by their nearest point, objects one by one by their centre.)
TEST_F(StaticTilesRenderTest, ChunkBuffersShowTheSceneAsItIsAfterEveryChange) {
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
        r->lodMinPixels = 0.0f;
        r->lodMesh = nullptr;
    }
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the board as laid", [] {}},
        {"a tile repainted", [&] { tiles[kMiddle]->SetSides({"Field", "Field", "Field", "Field", "Field", "Field"}); }},
        {"two tiles of different chunks swapped",
         [&] {
             const Vector3 a = tiles[kMiddle]->transform()->position(), b = tiles[kEast]->transform()->position();
             tiles[kMiddle]->transform()->SetPosition(b);
             tiles[kEast]->transform()->SetPosition(a);
         }},
        {"the season turned (materials in place, new decorations)", [] { TileMeshFactory::SetSeason("Winter"); }},
        {"a tile hidden and one destroyed",
         [&] {
             tiles[kEast + 1]->gameObject()->SetActive(false);
             Destroy(tiles[kMiddle + 1]->gameObject());
         }},
        {"a tile laid into a chunk", [&] { LayOver(kEast - 1); }},
        {"another laid into the same chunk", [&] { LayOver(kEast - 1); }},
        {"a tile highlighted", [&] { tiles[kMiddle - 1]->SetHighlighted(true); }},
        {"the highlight gone", [&] { tiles[kMiddle - 1]->SetHighlighted(false); }},
    };
    for (const auto& c : cases) {
        c.change();
        const PixelImage chunked = Render(6);  // long enough for moved tiles to settle
        EXPECT_EQ(window.renderer().stats().chunksPacked, 0) << c.what << ": nothing changed in the last frame";
        const PixelImage walked = DrawnDynamically();
        EXPECT_LT(DifferingShare(chunked, walked), 0.0002) << c.what;
        Keep(chunked, "static tiles");
    }
}

// A change sends only the chunk it is in again, and of the buffers only that chunk's slices, also
// when the chunk grows into the room it was given when it last grew.
TEST_F(StaticTilesRenderTest, OnlyTheChangedChunkIsSentAgain) {
    HeadlessDriver driver;
    driver.Frame();
    window.renderer().RenderFrame(Screen::width, Screen::height);
    const int64_t whole = window.renderer().stats().bytesSent;
    ASSERT_GT(whole, 0);
    Render(4);
    const auto sentBy = [&](const std::function<void()>& change) {
        change();
        int64_t bytes = 0;
        for (int i = 0; i < 8; ++i) {  // long enough for a laid tile to settle
            driver.Frame();
            window.renderer().RenderFrame(Screen::width, Screen::height);
            bytes += window.renderer().stats().bytesSent;
        }
        EXPECT_EQ(window.renderer().stats().chunksPacked, 0);
        return bytes;
    };
    tiles[kMiddle]->SetSide(0, "Field", TileMeshFactory::DefaultColor("Field"));
    driver.Frame();
    window.renderer().RenderFrame(Screen::width, Screen::height);
    EXPECT_EQ(window.renderer().stats().chunksPacked, 1);
    EXPECT_GT(window.renderer().stats().bytesSent, 0);
    EXPECT_LT(window.renderer().stats().bytesSent * 10, whole);
    driver.Frame();
    window.renderer().RenderFrame(Screen::width, Screen::height);
    EXPECT_EQ(window.renderer().stats().chunksPacked, 0);
    EXPECT_EQ(window.renderer().stats().bytesSent, 0);

    // Past its slice, a chunk lays out anew the buffers of the tile's kind (one of the four).
    const int64_t grown = sentBy([&] { LayOver(kEast); });
    EXPECT_LT(grown, whole);
    const int64_t next = sentBy([&] { LayOver(kEast); });
    EXPECT_GT(next, 0);
    EXPECT_LT(next * 4, grown) << "the next tile does not go into the room it was given";
}

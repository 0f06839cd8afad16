/*
 * Draws tiles and interface items in the fixture's window and judges the pixels read back. The
 * tile tests project world points through the camera that drew the image, sample the picture there
 * and classify the colour with NearestHue, which answers with an index into the test's own list of
 * hues. The interface tests draw the scene first without and then with items in the shared
 * Renderer::uiDrawList() and count the pixels that differ, so nothing else may change in between.
 * Screen positions and item rectangles count y upwards.
 */
#include <cmath>
#include <set>

#include "board/HexCoord.h"
#include "render/RenderFixture.h"

#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {
// Nearest of a few reference hues, by direction in colour space (lighting changes brightness).
int NearestHue(const Vector3& c, const std::vector<Vector3>& refs) {
    int best = -1;
    // Lies below any cosine, so with non-black references -1 comes back only for an empty list; on
    // a tie the earlier reference stays.
    float bestDot = -2.0f;
    for (size_t i = 0; i < refs.size(); ++i) {
        // The small offset keeps a black pixel from being normalized as a zero vector, which would
        // give NaN; the references get no offset and must not be black.
        float d = glm::dot(glm::normalize(c + 1e-4f), glm::normalize(refs[i]));
        if (d > bestDot) {
            bestDot = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

class TileSceneTest : public RenderFixture {};
}  // namespace

// A scripted board: tiles where the board puts them, each sector in the colour of its side kind.
TEST_F(TileSceneTest, TilesAppearWhereTheSceneSaysWithTheirSideColours) {
    Camera* cam = MakeCamera({0.3f, 5.5f, -4.2f}, {52, 0, 0});
    cam->backgroundColor = {0.55f, 0.45f, 0.75f, 1};  // violet: unlike any land
    const std::vector<std::string> kinds = {"River", "Field", "Forest"};
    // The first three follow the order of kinds, so an index from NearestHue compares directly
    // with an index there. The fourth stands for the violet background.
    const std::vector<Vector3> hues = {Vector3(TileMeshFactory::DefaultColor("River")), Vector3(TileMeshFactory::DefaultColor("Field")),
                                       Vector3(0.25f, 0.55f, 0.25f), Vector3(0.6f, 0.55f, 0.85f)};
    struct Placed {
        Vector3 pos;
        TileVisual::SideKinds sides;
    };
    // One tile of each kind around a mixed tile whose sides alternate, to pin down the side order.
    const std::vector<Placed> tiles = {
        {{0, 0, 0}, {"River", "Field", "Forest", "River", "Field", "Forest"}},
        {{1, 0, 0}, {"River", "River", "River", "River", "River", "River"}},
        {{-1, 0, 0}, {"Field", "Field", "Field", "Field", "Field", "Field"}},
        {{-0.5f, 0, 0.866f}, {"Forest", "Forest", "Forest", "Forest", "Forest", "Forest"}},
    };
    for (const auto& t : tiles) {
        TileVisual* v = TileVisual::Create(t.sides);
        v->transform()->SetPosition(t.pos);
    }
    PixelImage img = Render();
    Keep(img, "tiles");
    for (const auto& t : tiles)
        for (int side = 0; side < 6; ++side) {
            // Near the centre of the sector, inside the texture's main band and clear of decorations.
            Vector3 world = t.pos + TileMeshFactory::SideDirection(side) * 0.12f + Vector3(0, TileMeshFactory::kTopHeight, 0);
            Vector3 s = cam->WorldToScreenPoint(world);
            Vector3 c = Pixel(img, s.x, s.y);
            // Side 1 of the mixed tile is Field, so 1 is expected. A kind missing from kinds would
            // give 3, the background's index, so each kind used in tiles has to be listed there.
            int expected = static_cast<int>(std::find(kinds.begin(), kinds.end(), t.sides[side]) - kinds.begin());
            EXPECT_EQ(NearestHue(c, hues), expected) << "tile at " << t.pos.x << "," << t.pos.z << " side " << side << " pixel "
                                                     << c.r << "," << c.g << "," << c.b << " at " << s.x << "," << s.y;
        }
    // Where no tile lies the background shows.
    Vector3 empty = cam->WorldToScreenPoint({0.5f, 0, -1.6f});
    EXPECT_EQ(NearestHue(Pixel(img, empty.x, empty.y), hues), 3);
}

TEST_F(TileSceneTest, InterfaceTextIsDrawnOverTheScene) {
    MakeCamera({0, 5, -4}, {50, 0, 0});
    TileVisual::Create({"Nothing", "Nothing", "Nothing", "Nothing", "Nothing", "Nothing"});
    PixelImage before = Render();
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    // Left, bottom, width and height: x from 40 to 440 and y from 250 to 310, the bounds inText
    // repeats below.
    text.rect = {40, 250, 400, 60};
    text.text = "Счёт 120 Score";
    text.fontSize = 40;
    text.align = UiDrawItem::Align::Left;
    text.color = {1, 1, 1, 1};
    UiDrawItem panel;
    panel.rect = {30, 30, 200, 80};
    panel.color = {0.1f, 0.15f, 0.3f, 0.8f};
    panel.cornerRadius = 16;
    Renderer::uiDrawList().items = {panel, text};
    PixelImage after = Render();
    Keep(after, "ui_text");
    int changedInside = 0, changedOutside = 0, brightInside = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            // Turns the row into a height from the bottom, as Pixel and the rectangles take it: in
            // an image 360 rows high, row 0 becomes 359.
            float yUp = static_cast<float>(after.height - 1 - y);
            Vector3 a = Pixel(before, static_cast<float>(x), yUp), b = Pixel(after, static_cast<float>(x), yUp);
            // The distance is taken over all three channels: a shift of 12/255 in each (about
            // 0.081) counts, one of 11/255 (about 0.075) does not.
            bool changed = glm::length(a - b) > 0.08f;
            bool inText = x >= 40 && x < 440 && yUp >= 250 && yUp < 310;
            bool inPanel = x >= 30 && x < 230 && yUp >= 30 && yUp < 110;
            if (inText) {
                changedInside += changed;
                // Counts nearly white pixels, which the white text leaves where a stroke covers
                // them fully; blended edges only add to changedInside.
                brightInside += b.r > 0.95f && b.g > 0.95f && b.b > 0.95f;
            } else if (!inPanel) {
                // The panel's area is left out because it is meant to change; two samples after
                // the loop check it instead.
                changedOutside += changed;
            }
        }
    const float textWidth = Font::Default().MeasureText(text.text, text.fontSize);
    EXPECT_GT(textWidth, 200.0f);
    EXPECT_GT(changedInside, 1500);  // glyph strokes of fourteen characters
    EXPECT_GT(brightInside, 800);
    // A single stray pixel fails this, so the text and the panel must both keep within their
    // rectangles.
    EXPECT_EQ(changedOutside, 0);
    // The panel is there, with rounded corners: its corner pixel keeps the scene.
    Vector3 under = Pixel(before, 130, 70);
    // The panel's centre, 30 + 200 / 2 and 30 + 80 / 2. With an opacity of 0.8 a scene red of 0.5
    // should become 0.2 * 0.5 + 0.8 * 0.1 = 0.18.
    EXPECT_LT(glm::length(Pixel(after, 130, 70) - glm::mix(under, Vector3(0.1f, 0.15f, 0.3f), 0.8f)), 0.05f);
    // The corner's arc has its centre at (46, 46) and a radius of 16; this point is about 21.9
    // away from it, so the panel must not cover it.
    EXPECT_LT(glm::length(Pixel(after, 30.5f, 30.5f) - Pixel(before, 30.5f, 30.5f)), 0.05f);
}

// Wrapped text stays inside its rectangle, line under line, and sits at the edge its alignment says.
TEST_F(TileSceneTest, WrappedTextStaysInItsRectangleAndFollowsVerticalAlignment) {
    MakeCamera({0, 5, -4}, {50, 0, 0});
    PixelImage before = Render();
    const glm::vec4 rect{60, 20, 220, 330};
    // The two flags say in which half of the rectangle ink is expected; the text has to fit into
    // one half, 165 high, for the other to stay empty.
    struct Case { UiDrawItem::VAlign valign; bool upper, lower; };
    for (const Case& c : {Case{UiDrawItem::VAlign::Top, true, false}, Case{UiDrawItem::VAlign::Bottom, false, true}}) {
        UiDrawItem text;
        text.kind = UiDrawItem::Kind::Text;
        text.rect = rect;
        text.text = "The river runs past the mill and the old town gate before it reaches the lake";
        text.fontSize = 24;
        text.wrap = true;
        text.valign = c.valign;
        text.color = {1, 1, 1, 1};
        // Replaces the whole list, so the text of the previous case is gone and one picture taken
        // before serves both.
        Renderer::uiDrawList().items = {text};
        PixelImage after = Render();
        Keep(after, c.upper ? "ui_wrap_top" : "ui_wrap_bottom");
        int outside = 0, upper = 0, lower = 0;
        std::set<int> rows;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const float yUp = static_cast<float>(after.height - 1 - y);
                const Vector3 a = Pixel(before, static_cast<float>(x), yUp), b = Pixel(after, static_cast<float>(x), yUp);
                if (glm::length(a - b) <= 0.08f) continue;
                const bool in = x >= rect.x && x < rect.x + rect.z && yUp >= rect.y && yUp < rect.y + rect.w;
                // The halves meet at 20 + 330 / 2 = 185, and that height itself belongs to the
                // upper one.
                if (!in) ++outside;
                else if (yUp >= rect.y + rect.w / 2) ++upper;
                else ++lower;
                rows.insert(static_cast<int>(yUp));
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(upper > 0, c.upper);
        EXPECT_EQ(lower > 0, c.lower);
        // Several lines: inked rows span well over one line's height.
        ASSERT_FALSE(rows.empty());
        // The set is sorted, so its ends are the highest and lowest inked rows; reading them needs
        // a non-empty set, hence the assertion first.
        EXPECT_GT(*rows.rbegin() - *rows.begin(), 3 * Font::Default().LineHeight(24));
    }
}

// Far away, hundreds of tiles a few pixels wide take the flat level of detail: they still stand
// where they are and show their kinds.
TEST_F(TileSceneTest, FarTilesKeepTheirPlacesAndColours) {
    Camera* cam = MakeCamera({0, 45, -38}, {50, 0, 0});
    cam->backgroundColor = {0.55f, 0.45f, 0.75f, 1};
    for (int q = -12; q <= 12; ++q)
        for (int r = -12; r <= 12; ++r) {
            const Vector3 p = hexmoor::board::HexCoord(q, r).WorldPosition();
            const char* kind = p.x < 0 ? "Field" : "Lake";
            // All six sides share a kind, so a tile only a few pixels wide still has a single hue
            // to show.
            TileVisual* t = TileVisual::Create({kind, kind, kind, kind, kind, kind});
            t->transform()->SetPosition(p);
        }
    PixelImage img = Render();
    Keep(img, "far");
    const std::vector<Vector3> hues = {Vector3(TileMeshFactory::DefaultColor("Field")), Vector3(TileMeshFactory::DefaultColor("Lake")),
                                       Vector3(0.6f, 0.55f, 0.85f)};
    // The tile probes keep well away from x = 0, where Field gives way to Lake; the last one lies
    // beyond the board and must show the background, index 2.
    const struct {
        Vector3 at;
        int hue;
    } probes[] = {{{-5, 0.12f, 0}, 0}, {{-8, 0.12f, 4.33f}, 0}, {{5, 0.12f, 0}, 1}, {{8, 0.12f, -4.33f}, 1}, {{0, 0, -16}, 2}};
    for (const auto& p : probes) {
        Vector3 s = cam->WorldToScreenPoint(p.at);
        EXPECT_EQ(NearestHue(Pixel(img, s.x, s.y), hues), p.hue) << p.at.x << "," << p.at.z;
    }
}

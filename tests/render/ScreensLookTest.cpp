#include "render/RenderFixture.h"

#include <algorithm>
#include <vector>

#include "board/GameSettings.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/TutorialUi.h"
#include "screens/UiFactory.h"
#include "screens/ScreensCatalog.h"
#include "screens/UIScreenAreYouSure.h"
#include "screens/UIScreenFreeGameSummary.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {

class ScreensLookTest : public RenderFixture {};

// The popups are drawn as a dimmed screen with a dark rounded card in the middle and their labels.
TEST_F(ScreensLookTest, PopupsShowACardOverADimmedScreen) {
    Localization::LoadTables();
    auto* settings = Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
    settings->allGlobalMapMissions.resize(6);
    settings->currentMissionIndex = 2;
    struct Case {
        const char* name;
        Template popup;
        float cardY = 0.5f;  // where the card is read, as a share of the height (clear of rows and buttons)
        float cardX = 0.32f;  // and of the width: left of the middle, where a card's buttons may sit
    };
    for (const Case& c : {Case{"victory-popup", screens::ScreensCatalog::VictoryPopup()},
                          Case{"lose-popup", screens::ScreensCatalog::LosePopup()},
                          Case{"quit-question", screens::ScreensCatalog::AreYouSure()},
                          Case{"free-game-popup", screens::ScreensCatalog::FreeGamePopup(), 0.5f, 0.56f},  // on the menu card
                          Case{"free-game-summary", screens::ScreensCatalog::FreeGameSummary(), 0.75f}}) {
        GameObject* canvas = screens::UiFactory::Canvas("Canvas");
        GameObject* backdrop = screens::UiFactory::Stretched(canvas, "Backdrop");
        screens::UiFactory::Panel(backdrop, {0.9f, 0.9f, 0.9f, 1.0f}, 0.0f);
        GameObject* copy = c.popup.Instantiate(canvas->transform());
        if (auto* question = copy->GetComponent<screens::UIScreenAreYouSure>()) question->SetQuestionKey("CloseFreeGame");
        if (auto* summary = copy->GetComponent<screens::UIScreenFreeGameSummary>()) {
            // As many chain kinds as the card lists.
            screens::UIScreenFreeGameSummary::Results results{1230, 4, 1, {}};
            using SideType = board::HexSideData::SideType;
            for (int i = 0; i < 9; ++i) results.longestChains.emplace_back(static_cast<SideType>(i), 20 - i);
            summary->Show(results);
        }
        HeadlessDriver().Seconds(1.2);  // past the fade-in
        window.Frame();
        window.Frame();
        PixelImage img = window.renderer().ReadPixels();
        Keep(img, c.name);
        const Vector3 corner = Pixel(img, 4, 4);
        const Vector3 middle = Pixel(img, Screen::width * c.cardX, Screen::height * c.cardY);
        EXPECT_LT(corner.x, 0.6f) << c.name << ": the screen behind is dimmed";
        EXPECT_GT(corner.x, 0.2f) << c.name << ": and still seen";
        EXPECT_LT(middle.x, corner.x) << c.name << ": the card is darker than the dimmed screen";
        Engine::Get().DestroyImmediate(canvas);
    }
}

// The tutorial's frame round the thing to act on: wherever it stands, at whatever size, its line runs
// on from the straight sides into the rounded corners without a lighter or darker mark, and inside
// the frame it leaves nothing.
TEST_F(ScreensLookTest, TheTutorialRingShowsNoSeams) {
    GameObject* canvas = screens::UiFactory::Canvas("Canvas");
    screens::UiFactory::Panel(screens::UiFactory::Stretched(canvas, "Backdrop"), {0.1f, 0.1f, 0.1f, 1.0f}, 0.0f);
    RectTransform* ring = scenes::TutorialUi::BuildRing(canvas)->GetComponent<RectTransform>();
    const float background = 0.3f;  // r + g + b of the backdrop
    for (const glm::vec2 at : {glm::vec2(0.0f, 0.0f), glm::vec2(13.37f, -21.61f), glm::vec2(-40.5f, 30.25f)}) {
        ring->SetAnchoredPosition(at);
        ring->SetSizeDelta({243.3f + at.x, 181.7f - at.y});
        window.Frame();
        window.Frame();
        const PixelImage img = window.renderer().ReadPixels();
        Keep(img, "tutorial-ring");
        const glm::vec4 r = ring->screenRect();
        const Image* look = ring->GetComponent<Image>();
        ASSERT_NE(look, nullptr);
        const float radius = look->cornerRadius, line = look->outlineWidth;
        ASSERT_GT(line, 0.0f);
        auto ink = [&](float x, float y) {
            const Vector3 c = Pixel(img, x, y);
            return c.r + c.g + c.b - background;
        };
        // How much line each column crosses at the top and the bottom, each row at the left and the
        // right, along the whole straight side up to where its corners begin: alike all along.
        auto side = [&](bool horizontal, float edge) {
            std::vector<float> across;
            const float from = (horizontal ? r.x : r.y) + radius - 0.5f, to = (horizontal ? r.x + r.z : r.y + r.w) - radius + 0.5f;
            for (float along = from; along <= to; along += 1.0f) {
                float sum = 0.0f;
                for (float off = edge - 3.0f; off <= edge + line + 3.0f; off += 1.0f)
                    sum += horizontal ? ink(along, off) : ink(off, along);
                across.push_back(sum);
            }
            const auto [least, most] = std::minmax_element(across.begin(), across.end());
            EXPECT_GT(*least, 0.95f * *most) << "at " << at.x << ", " << at.y << ": a mark on the side at " << edge
                                             << ", " << *least << " against " << *most;
        };
        side(true, r.y);
        side(true, r.y + r.w - line);
        side(false, r.x);
        side(false, r.x + r.z - line);
        // Inside each rounded corner, well within the arc: the backdrop only.
        int marked = 0;
        for (const glm::vec2 corner : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y), glm::vec2(r.x, r.y + r.w),
                                       glm::vec2(r.x + r.z, r.y + r.w)}) {
            const glm::vec2 inward(corner.x == r.x ? 1.0f : -1.0f, corner.y == r.y ? 1.0f : -1.0f);
            const glm::vec2 centre = corner + inward * radius;
            const float reach = radius + 4.0f;
            for (float dy = 0.0f; dy < reach; dy += 1.0f)
                for (float dx = 0.0f; dx < reach; dx += 1.0f) {
                    const glm::vec2 p = corner + inward * glm::vec2(dx, dy);
                    if (glm::length(p - centre) < radius - line - 2.0f && std::abs(ink(p.x, p.y)) > 0.02f) ++marked;
                }
        }
        EXPECT_EQ(marked, 0) << "at " << at.x << ", " << at.y;
    }
    Engine::Get().DestroyImmediate(canvas);
}

}  // namespace

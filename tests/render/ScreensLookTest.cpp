#include "render/RenderFixture.h"

#include "board/GameSettings.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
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

}  // namespace

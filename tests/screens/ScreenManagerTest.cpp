/*
 * Shows and hides screens through the static calls of ScreensHelper on a fresh engine, then judges
 * the result by the copies alive in the scene, the children of the canvas, the log and two static
 * events. SetUp registers three page types, each with a template; a Show puts a new copy of the
 * template under a canvas the manager picks, and a Hide takes the remembered copy away. The lookup
 * is by type, so registration has to come before the first Show. Destruction lands at the end of a
 * frame, which is why tests run driver.Frame() before they count what is left.
 */
#include <vector>

#include "screens/ScreensHelper.h"
#include "screens/Tutorial.h"
#include "screens/UIScreen.h"
#include "screens/ScreensFixture.h"

namespace screenstest {

// Outside the anonymous namespace so that their full names read plainly in the messages.
class MenuPage : public screens::UIScreen {};
class MapPage : public screens::UIScreen {};
class FreePopup : public screens::UIScreen {};
// SetUp does not register this one, so the manager has no template or record to find for it.
class Unregistered : public screens::UIScreen {};

namespace {

using screens::IUIScreen;
using screens::ScreensHelper;
using screens::UIScreen;


// The lambda runs for each copy made from the template, so every copy gets its own S component on
// its root.
template <class S>
Template PageTemplate(const std::string& name) {
    return Template(name, [](GameObject& root) { root.AddComponent<S>(); });
}

class ScreenManagerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        manager->Register<MenuPage>(PageTemplate<MenuPage>("Menu"));
        manager->Register<MapPage>(PageTemplate<MapPage>("Map"));
        manager->Register<FreePopup>(PageTemplate<FreePopup>("Free"));
        // The events are static and the handlers capture this, so the tokens are kept for TearDown
        // to remove the handlers before the fixture is gone.
        shownToken = UIScreen::_OnShow.Subscribe([this](IUIScreen* s) { shown.push_back(s); });
        hiddenToken = UIScreen::_OnHide.Subscribe([this](IUIScreen* s) { hidden.push_back(s); });
    }
    void TearDown() override {
        UIScreen::_OnShow.Unsubscribe(shownToken);
        UIScreen::_OnHide.Unsubscribe(hiddenToken);
    }
    // Counts through the engine instead of asking the manager, so a copy the manager no longer
    // remembers is still seen.
    template <class S>
    static int LiveCopies() {
        return static_cast<int>(Engine::Get().FindObjectsOfType<S>().size());
    }

    std::vector<IUIScreen*> shown, hidden;
    uint64_t shownToken = 0, hiddenToken = 0;
};

TEST_F(ScreenManagerTest, ShowWithHidingOthersReplacesTheShownPage) {
    GameObject* canvas = MakeCanvas("Canvas");
    ScreensHelper<MapPage>::Show(true);
    driver.Frame();
    ASSERT_EQ(LiveCopies<MapPage>(), 1);

    ScreensHelper<MenuPage>::Show(true);
    driver.Frame();
    EXPECT_EQ(LiveCopies<MapPage>(), 0);
    EXPECT_EQ(LiveCopies<MenuPage>(), 1);
    EXPECT_EQ(LiveChildren(canvas), 1);
    ASSERT_NE(ScreensHelper<MenuPage>::GetScreen(), nullptr);
    EXPECT_EQ(ScreensHelper<MenuPage>::GetScreen()->transform()->parent(), canvas->transform());
    EXPECT_EQ(ScreensHelper<MapPage>::GetScreen(), nullptr);
    // Every registered screen was hidden (three each time), then one was shown.
    EXPECT_EQ(hidden.size(), 6u);
    ASSERT_EQ(shown.size(), 2u);
    // The event carries the registered screen that Find returns, not the copy under the canvas
    // that GetScreen returns.
    EXPECT_EQ(shown.back(), manager->Find<MenuPage>());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ScreenManagerTest, ShowWithoutHidingKeepsThePageUnderneath) {
    MakeCanvas("Canvas");
    ScreensHelper<MenuPage>::Show(true);
    ScreensHelper<FreePopup>::Show(false);
    driver.Frame();
    EXPECT_EQ(LiveCopies<MenuPage>(), 1);
    EXPECT_EQ(LiveCopies<FreePopup>(), 1);

    ScreensHelper<FreePopup>::Hide();
    driver.Frame();
    EXPECT_EQ(LiveCopies<FreePopup>(), 0);
    EXPECT_EQ(LiveCopies<MenuPage>(), 1);
    EXPECT_EQ(manager->Find<FreePopup>()->shown(), nullptr);
}

// Second wins because each canvas made after it is ruled out: World by its render mode, Tutorial
// by its component, Nested by its parent. First qualifies too but comes earlier.
TEST_F(ScreenManagerTest, TargetIsTheLastOverlayCanvasOutsideTheTutorial) {
    MakeCanvas("First");
    GameObject* second = MakeCanvas("Second");
    GameObject* world = MakeCanvas("World");
    world->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    GameObject* tutorial = MakeCanvas("Tutorial");
    tutorial->AddComponent<screens::Tutorial>();
    // A canvas nested in another is part of it, not a place for screens.
    GameObject* nested = GameObject::Create("Nested");
    nested->transform()->SetParent(second->transform());
    nested->AddComponent<Canvas>();

    ScreensHelper<MenuPage>::Show(false);
    ASSERT_NE(manager->Find<MenuPage>()->shown(), nullptr);
    EXPECT_EQ(manager->Find<MenuPage>()->shown()->transform()->parent(), second->transform());
}

// A canvas exists here but is not eligible, which counts as a quiet refusal; with no canvas at all
// the same call logs an error.
TEST_F(ScreenManagerTest, OnlyATutorialCanvasShowsNothingSilently) {
    MakeCanvas("Tutorial")->AddComponent<screens::Tutorial>();
    Log::Clear();  // what the tutorial itself says on waking is not the screen manager's
    ScreensHelper<MenuPage>::Show(false);
    EXPECT_EQ(LiveCopies<MenuPage>(), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Log::Entries().empty());
}

// Both calls give up before raising their event: one error each, two in all, and empty shown and
// hidden lists.
TEST_F(ScreenManagerTest, NoCanvasIsAnErrorForShowAndHide) {
    ScreensHelper<MenuPage>::Show(false);
    ScreensHelper<MenuPage>::Hide();
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::Contains("На сцене отсутствует канвас для UI!", LogLevel::Error));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(hidden.empty());
}

TEST_F(ScreenManagerTest, HidingWhatIsNotShownWarnsOnlyWhenAskedAndStillRaisesOnHide) {
    MakeCanvas("Canvas");
    ScreensHelper<MapPage>::Hide();
    EXPECT_TRUE(Log::Entries().empty());
    manager->showWarnings = true;
    ScreensHelper<MapPage>::Hide();
    EXPECT_TRUE(Log::Contains("UI скрин screenstest::MapPage отсутствует на сцене! Нечего скрывать.",
                              LogLevel::Warning));
    // The event is raised by the silent Hide and by the warned one, hence two; showWarnings
    // affects the log alone.
    EXPECT_EQ(hidden.size(), 2u);
}

TEST_F(ScreenManagerTest, UnregisteredTypeIsLoggedAndChangesNothing) {
    MakeCanvas("Canvas");
    ScreensHelper<MenuPage>::Show(false);
    // The type is looked up before the others are hidden: even with true, the menu stays and no
    // hide event is raised.
    ScreensHelper<Unregistered>::Show(true);
    ScreensHelper<Unregistered>::Hide();
    driver.Frame();
    EXPECT_TRUE(Log::Contains("Экран UI типа screenstest::Unregistered не обнаружен в "
                              "UISingletonScreensManager для отображения",
                              LogLevel::Error));
    EXPECT_TRUE(Log::Contains("не обнаружен в UISingletonScreensManager для скрытия", LogLevel::Error));
    EXPECT_EQ(LiveCopies<MenuPage>(), 1);
    EXPECT_EQ(hidden.size(), 0u);
}

// The second Show replaces the manager's record without destroying the first copy. Hide then
// removes the second, so of two children one remains.
TEST_F(ScreenManagerTest, ShowingTwiceForgetsTheFirstCopy) {
    GameObject* canvas = MakeCanvas("Canvas");
    ScreensHelper<MenuPage>::Show(false);
    ScreensHelper<MenuPage>::Show(false);
    ScreensHelper<MenuPage>::Hide();
    driver.Frame();
    EXPECT_EQ(LiveChildren(canvas), 1);
}

TEST_F(ScreenManagerTest, AfterASceneChangeTheOldCopyReadsAsNone) {
    MakeCanvas("Canvas");
    ScreensHelper<MenuPage>::Show(false);
    Engine::Get().ReplaceActiveScene("Other", 2);
    driver.Frame();
    EXPECT_EQ(manager->Find<MenuPage>()->shown(), nullptr);
    // The old canvas went with its scene. Without a new one Hide would stop at the missing canvas
    // error and never reach the warning.
    MakeCanvas("Canvas");
    manager->showWarnings = true;
    ScreensHelper<MenuPage>::Hide();
    EXPECT_TRUE(Log::Contains("отсутствует на сцене", LogLevel::Warning));
}

TEST_F(ScreenManagerTest, ACopyMadeByItsOwnerHidesNothingOfItsOwn) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Instantiated straight from the template, so no Show has recorded a copy for this component.
    // HideScreen still raises the event, with the component itself as the argument, but finds
    // nothing to destroy.
    GameObject* copy = PageTemplate<FreePopup>("Free").Instantiate(canvas->transform());
    copy->GetComponent<FreePopup>()->HideScreen();
    driver.Frame();
    EXPECT_TRUE(IsAlive(copy));
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], copy->GetComponent<FreePopup>());
    copy->GetComponent<FreePopup>()->Init();
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
}  // namespace screenstest

/*
 * Drives buttons, canvas groups, toggles, a slider and localized labels the way a player or game
 * code would, and checks the state they end in. Pointer tests place a panel at known pixels, send
 * mouse input at points inside it and run a frame before looking at the result. Changes made from
 * code are mostly checked straight away, without a frame. Callbacks append to local vectors, so
 * the tests can check the order and number of notifications as well as the final values.
 */
#include "UiFixture.h"

#include <functional>
#include <tuple>

#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace uitest;

TEST_F(UiTest, ButtonTintFollowsItsState) {
    Canvas* canvas = MakeCanvas();
    Image* image = Panel(canvas, "button", {100, 100, 200, 80});
    Button* button = image->gameObject()->AddComponent<Button>();
    // With no fade the tint reaches its target within the frame that changes the state, so exact
    // colours can be compared.
    button->colors.fadeDuration = 0.0f;
    using S = Selectable::SelectionState;
    driver.Frame();
    EXPECT_EQ(button->currentSelectionState(), S::Normal);
    EXPECT_EQ(image->tint, button->colors.normalColor);
    // The button covers x 100 to 300 and y 100 to 180, so this point is inside it.
    input().MouseMove({150, 150});
    driver.Frame();
    EXPECT_EQ(button->currentSelectionState(), S::Highlighted);
    EXPECT_EQ(image->tint, button->colors.highlightedColor);
    input().MouseButtonDown(MouseButton::Left, {150, 150});
    driver.Frame();
    EXPECT_EQ(button->currentSelectionState(), S::Pressed);
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    input().MouseButtonUp(MouseButton::Left, {150, 150});
    // The pointer still rests on the button after the release, so this also shows that a
    // forbidding group outranks the highlight.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    driver.Frame();
    EXPECT_EQ(button->currentSelectionState(), S::Disabled);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    EXPECT_EQ(image->drawColor(), button->colors.disabledColor) << "white image times the disabled tint";

    // With a fade the tint moves there over fadeDuration of unscaled time.
    button->colors.fadeDuration = 0.1f;
    // The pointer has not moved, so the button goes back to Highlighted rather than Normal. One
    // frame is too short for the 0.1 s fade, and the six after it complete it.
    canvas->GetComponent<CanvasGroup>()->interactable = true;
    driver.Frame();
    EXPECT_NE(image->tint, button->colors.highlightedColor);
    driver.Frames(6);
    EXPECT_EQ(image->tint, button->colors.highlightedColor);
}

// A control keeps the groups above it between frames: each change of the groups or of the tree
// must reach its answer, which stays that of the walk up its ancestors.
TEST_F(UiTest, AControlsUseFollowsTheGroupsAboveItThroughEveryChange) {
    Canvas* canvas = MakeCanvas();
    Image* panel = Panel(canvas, "panel", {100, 100, 300, 200});
    Image* other = Panel(canvas, "other", {500, 100, 300, 200});
    Image* image = Panel(canvas, "button", {120, 120, 100, 40});
    image->transform()->SetParent(panel->transform(), false);
    Button* button = image->gameObject()->AddComponent<Button>();
    CanvasGroup* top = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Filled in by the first step and used by the later ones through the reference captures. The
    // step that destroys the group leaves this pointer dangling, so no step after that one may use
    // it.
    CanvasGroup* off = nullptr;
    // The steps run in order on one tree, and each starts from what the last one left. The top
    // group forbids use from the seventh step on: the panel's group hides that while it ignores
    // its parents, destroying it brings the refusal back, and the button's own group then hides it
    // again. Reordering or inserting steps changes the expected answers after them.
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> steps = {
        {"a group on the panel that forbids use", [&] { (off = panel->gameObject()->AddComponent<CanvasGroup>())->interactable = false; }, false},
        {"moved out from under it", [&] { image->transform()->SetParent(other->transform(), false); }, true},
        {"back under it", [&] { image->transform()->SetParent(panel->transform(), false); }, false},
        {"the group switched off", [&] { off->SetEnabled(false); }, true},
        {"on again", [&] { off->SetEnabled(true); }, false},
        {"allowing use again", [&] { off->interactable = true; }, true},
        {"the top group forbids use", [&] { top->interactable = false; }, false},
        {"the panel's group ignores its parents", [&] { off->ignoreParentGroups = true; }, true},
        {"it goes", [&] { Engine::Get().DestroyImmediate(off); }, false},
        {"the control's own group ignores its parents", [&] { image->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }, true},
    };
    for (const auto& [what, change, usable] : steps) {
        SCOPED_TRACE(what);
        (void)button->IsInteractable();
        // The button was asked just before this, so it already holds an answer for the old tree.
        // Without that call, a kept list of groups that missed the change could go unnoticed.
        change();
        EXPECT_EQ(button->IsInteractable(), usable);
        // The static check starts from the object and not from the button, which makes it a second
        // opinion on the same tree.
        EXPECT_EQ(CanvasGroup::AllowsInteraction(button->gameObject()), usable);
    }
}

TEST_F(UiTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas();
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x = 100, 200 and 300 and are 50 wide, so a click at x = 125 hits the
        // first and one at 225 the second.
        Image* box = Panel(canvas, std::string("t").append(std::to_string(i)), {100.0f + 100 * i, 100, 50, 50});
        Toggle* t = box->gameObject()->AddComponent<Toggle>();
        GameObject* mark = Element(box->rectTransform(), "mark", {0.5f, 0.5f}, {0, 0}, {20, 20});
        // The toggle shows its state through this image's alpha, 1 when on and 0 when off. The
        // mark lies over the clicked point, and the toggle beneath it still has to flip.
        t->graphic = mark->AddComponent<Image>();
        // The index is captured by value, since the loop variable is gone by the time a callback
        // runs.
        t->onValueChanged.Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Click({125, 125});
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FLOAT_EQ(toggles[0]->graphic->tint.a, 1.0f);
    EXPECT_FLOAT_EQ(toggles[1]->graphic->tint.a, 0.0f);
    // The first toggle is already on when it joins. Joining reports nothing, as the exact list
    // checked after the next click shows.
    for (Toggle* t : toggles) t->SetGroup(group);
    Click({225, 125});
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"})) << "the others go off before the new one reports";
    Click({225, 125});
    EXPECT_TRUE(toggles[1]->isOn()) << "the only toggle on cannot be switched off";
    group->allowSwitchOff = true;
    Click({225, 125});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    // The last entry is still the second toggle's switch-off, so setting the third one on without
    // notifying added no "2+".
    EXPECT_EQ(changes.back(), "1-");
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(UiTest, SliderFollowsPressAndDragAndClampsCodeValues) {
    Canvas* canvas = MakeCanvas();
    Image* background = Panel(canvas, "slider", {100, 100, 400, 20});
    Slider* slider = background->gameObject()->AddComponent<Slider>();
    GameObject* fillArea = Element(background->rectTransform(), "fill area", {0, 0}, {0, 0}, {0, 0});
    // Both the area and the fill stretch over their parent, so the fill's width on screen can be
    // read as the value's share of the 400 px track.
    fillArea->GetComponent<RectTransform>()->Stretch();
    GameObject* fill = Element(fillArea->GetComponent<RectTransform>(), "fill", {0, 0}, {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->Stretch();
    // Keeps the fill from catching the pointer, so that presses land on the background holding the
    // slider.
    fill->AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetRange(0, 10);
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    // The track runs from x = 100 to 500 for values 0 to 10, so 200 is a quarter of the way: 2.5.
    input().MouseButtonDown(MouseButton::Left, {200, 110});
    driver.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f) << "a press sets the value at once";
    // Two moves go in before one frame, and each is handled by itself: x = 400 reports 7.5, then
    // 900 lies past the end and reports 10. The release at the same point adds no further entry.
    input().MouseMove({400, 110});
    input().MouseMove({900, 110});
    driver.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "dragging past the end clamps";
    input().MouseButtonUp(MouseButton::Left, {900, 110});
    driver.Frame();
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().z, 400.0f, 1e-3);

    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(4.4f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // 4.4 was rounded to 4, which is 0.4 of the range, and 0.4 of 400 px is 160.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().z, 160.0f, 1e-3);
    slider->interactable = false;
    // On an interactable slider this press would give 8.75, rounded to a whole number. The value
    // staying at 4 shows that the press was ignored.
    input().MouseButtonDown(MouseButton::Left, {450, 110});
    driver.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
}

TEST_F(UiTest, LocalizedTextShowsThePhraseOfItsKeyInTheCurrentLanguage) {
    // The tables and the current language are static, so they are cleared here and again at the
    // end to keep tests apart.
    Localization::Reset();
    Localization::SetTable("en", {{"Place", "Place"}, {"Left", "{count} left"}});
    Localization::SetTable("ru", {{"Place", "Поставить"}, {"Left", "Осталось: {count}"}});
    Canvas* canvas = MakeCanvas();
    GameObject* label = Element(canvas, "label", {0.5f, 0.5f}, {0, 0}, {200, 40});
    LocalizedText* loc = label->AddComponent<LocalizedText>();
    Text* text = label->GetComponent<Text>();
    ASSERT_TRUE(text) << "a localized label brings its text";
    loc->SetKey("Place");
    EXPECT_EQ(text->text, "Place");
    // Tokens belong to the label and not to a key: they are set while "Place" is showing, fill
    // {count} once "Left" is chosen, and are still there after the language changes.
    loc->SetTokens({{"count", "3"}});
    loc->SetKey("Left");
    EXPECT_EQ(text->text, "3 left");
    Localization::SetLanguage("ru");
    EXPECT_EQ(text->text, "Осталось: 3") << "a language change shows the phrase again";
    label->SetActive(false);
    Localization::SetLanguage("en");
    EXPECT_EQ(text->text, "Осталось: 3") << "a disabled label does not listen";
    // The text is refreshed during activation itself, as no frame runs before the check.
    label->SetActive(true);
    EXPECT_EQ(text->text, "3 left") << "and catches up when enabled";
    Localization::Reset();
}

TEST_F(UiTest, AButtonBuiltBeforeItsImageStillTintsIt) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = Element(canvas, "button", {0, 0}, {50, 50}, {100, 100});
    // The button is added while the object has no image, so it has to pick up its target after
    // creation. Adding the image first would not test that.
    Button* button = go->AddComponent<Button>();
    Image* image = go->AddComponent<Image>();
    // Disabling the button gives it a tint to apply that does not depend on where the pointer is.
    button->interactable = false;
    button->colors.fadeDuration = 0.0f;
    driver.Frame();
    EXPECT_EQ(image->tint, button->colors.disabledColor);
}

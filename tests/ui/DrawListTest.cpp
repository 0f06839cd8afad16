/*
 * Checks what the UI system hands to a renderer: which elements make it into the draw list, in
 * what order, and with which rectangle, colour and size. Each test builds canvases with the
 * fixture's helpers, asks for the list and compares the items by index, so the number of items is
 * asserted first. Rectangles are x, y, width and height with y pointing up. One test works without
 * a canvas and covers the text measuring that stands in when no renderer supplies its own.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

using namespace uitest;

TEST_F(UiTest, DrawListIsBackToFrontWithGroupAlphaAndOnlyVisibleElements) {
    // Created first but with the higher sorting order, so creation order alone would put its popup
    // in the wrong place.
    Canvas* top = MakeCanvas("top", 10);
    Canvas* base = MakeCanvas("base", 0);
    Image* popup = Panel(top, "popup", {100, 100, 200, 200});
    popup->color = {1, 0, 0, 1};
    Image* back = Panel(base, "back", {0, 0, 1280, 720});
    back->sprite = "panel";
    back->cornerRadius = 12;
    // Anchored to the middle of the top edge, (640, 720), and moved down by 30, so its centre is
    // (640, 690). Taking off half of 300 by 40 gives the corner (490, 670) expected below.
    GameObject* labelGo = Element(back->rectTransform(), "label", {0.5f, 1}, {0, -30}, {300, 40});
    Text* label = labelGo->AddComponent<Text>();
    label->text = "Hello";
    label->alignment = Text::Alignment::UpperLeft;
    back->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* hidden = Panel(base, "hidden", {0, 0, 10, 10});
    hidden->gameObject()->SetActive(false);
    Image* transparent = Panel(base, "clear", {0, 0, 10, 10});
    transparent->color.a = 0.0f;

    const UiDrawList& list = UiSystem::Get().BuildDrawList();
    // Five elements were made, but the inactive one and the one with zero alpha yield no item.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].sprite, "panel");
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.items[0].cornerRadius, 12.0f);
    EXPECT_EQ(list.items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "Hello");
    EXPECT_EQ(list.items[1].align, UiDrawItem::Align::Left);
    EXPECT_EQ(list.items[1].valign, UiDrawItem::VAlign::Top);
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.5f) << "the group fades its children too";
    EXPECT_EQ(list.items[1].rect, glm::vec4(490, 670, 300, 40));
    EXPECT_EQ(list.items[2].color, glm::vec4(1, 0, 0, 1)) << "the higher sorting order is drawn last";
}

TEST_F(UiTest, FilledImagesCutTheirRectOrCarryTheRadialFill) {
    Canvas* canvas = MakeCanvas();
    Image* bar = Panel(canvas, "bar", {0, 0, 200, 20});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 200 is 50 px. The texture range is cut by the same share, so the picture is
    // cropped and not squeezed.
    bar->fillAmount = 0.25f;
    Image* fromRight = Panel(canvas, "right", {0, 100, 200, 20});
    fromRight->type = Image::Type::Filled;
    fromRight->fillMethod = Image::FillMethod::Horizontal;
    // Origin 1 fills from the right: the 50 px that stay begin at x = 150 and take the texture
    // from 0.75 to 1.
    fromRight->fillOrigin = 1;
    fromRight->fillAmount = 0.25f;
    Image* dial = Panel(canvas, "dial", {300, 300, 64, 64});
    // No fill method is set, so this one uses the radial default. Its rectangle stays whole, and
    // the amount and origin are passed on for the renderer to apply.
    dial->type = Image::Type::Filled;
    dial->fillAmount = 0.6f;
    dial->fillOrigin = 2;
    Image* empty = Panel(canvas, "empty", {0, 0, 64, 64});
    empty->type = Image::Type::Filled;
    // Nothing is left to draw at zero, so this image adds no item and the list holds three.
    empty->fillAmount = 0.0f;

    const auto& items = UiSystem::Get().BuildDrawList().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].rect, glm::vec4(0, 0, 50, 20));
    EXPECT_EQ(items[0].uv, glm::vec4(0, 0, 0.25f, 1));
    EXPECT_EQ(items[1].rect, glm::vec4(150, 100, 50, 20));
    EXPECT_EQ(items[1].uv, glm::vec4(0.75f, 0, 1, 1));
    EXPECT_EQ(items[2].rect, glm::vec4(300, 300, 64, 64));
    EXPECT_FLOAT_EQ(items[2].radialFill, 0.6f);
    EXPECT_EQ(items[2].fillOrigin, 2);
}

TEST(TextMeasureTest, ApproximatesHeadlessAndTakesTheRenderersMetrics) {
    // Without a renderer a character counts as 0.55 of the font size and a line as 1.2. The wider
    // line has 4 characters, 4 * 5.5 = 22, and two lines of 12 make 24.
    EXPECT_EQ(TextMeasure::Measure("abcd\nab", 10), glm::vec2(22, 24));
    EXPECT_EQ(TextMeasure::Measure("Привет", 10).x, 33.0f) << "code points, not bytes";
    TextMeasure::SetFunction([](std::string_view s, float px) { return glm::vec2(static_cast<float>(s.size()), px); });
    EXPECT_EQ(TextMeasure::Measure("abc", 7), glm::vec2(3, 7));
    // The function is shared by the whole process. Passing nullptr brings the approximation back,
    // 3 * 5.5 = 16.5, and keeps this stub out of later tests.
    TextMeasure::SetFunction(nullptr);
    EXPECT_EQ(TextMeasure::Measure("abc", 10).x, 16.5f);
}

// Text and rounded corners are laid out in reference units like the rest of the canvas: at any window
// size a label and a panel's corners keep their size relative to the panel.
TEST_F(UiTest, TextAndCornersScaleWithTheCanvasLikeTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    Image* panel = Panel(canvas, "panel", {100, 100, 400, 80});
    panel->cornerRadius = 20;
    Text* label = Element(panel->rectTransform(), "label", {0.5f, 0.5f}, {0, 0}, {400, 80})->AddComponent<Text>();
    label->text = "Play";
    label->fontSize = 30;
    struct Case { int w, h; float scale; };
    // All three windows have the 16:9 shape of the reference, so width and height ask for the same
    // factor, and the result does not depend on how the scaler weighs them.
    for (const Case& c : {Case{1280, 720, 1.0f}, Case{640, 360, 0.5f}, Case{2560, 1440, 2.0f}}) {
        Screen::width = c.w;
        Screen::height = c.h;
        // No frame is run after the size changes, so building the list must itself pick up the new
        // scale.
        const UiDrawList& list = UiSystem::Get().BuildDrawList();
        ASSERT_EQ(list.items.size(), 2u);
        const UiDrawItem& box = list.items[0];
        const UiDrawItem& text = list.items[1];
        ASSERT_EQ(text.kind, UiDrawItem::Kind::Text);
        EXPECT_NEAR(box.rect.z, 400 * c.scale, 1e-3f) << c.w;
        EXPECT_NEAR(box.cornerRadius, 20 * c.scale, 1e-3f) << c.w;
        EXPECT_NEAR(text.rect.z, 400 * c.scale, 1e-3f) << c.w;
        EXPECT_NEAR(text.rect.w, 80 * c.scale, 1e-3f) << c.w;
        EXPECT_NEAR(text.fontSize, 30 * c.scale, 1e-3f) << c.w;
    }
    // A scaled element (a button popping in) scales its text with it.
    Screen::width = 1280;
    Screen::height = 720;
    panel->transform()->SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_NEAR(UiSystem::Get().BuildDrawList().items[1].fontSize, 45.0f, 1e-3f);
}

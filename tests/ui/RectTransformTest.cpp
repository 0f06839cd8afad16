/*
 * Checks how anchors, pivots, offsets and sizes turn into rectangles measured in screen pixels
 * from the bottom-left corner. Each test builds a canvas through the fixture, places elements on
 * it and compares screenRect() with numbers worked out by hand. Screen sizes are changed between
 * checks without running a frame, so the rectangles have to be right as soon as they are read.
 * Canvas scaling and copies made from a template go through the same comparison.
 */
#include "UiFixture.h"

#include "platform/core/Template.h"
#include "platform/ui/CanvasScaler.h"

using namespace uitest;

namespace {
// A rectangle is (left, bottom, width, height). The tolerance absorbs float rounding from the
// chained anchor and scale arithmetic.
void ExpectRect(glm::vec4 actual, glm::vec4 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
}
}  // namespace

TEST_F(UiTest, AnchorsPivotAndSizeResolveToScreenRectsAndFollowTheScreenSize) {
    Canvas* canvas = MakeCanvas();
    // Bottom-right corner, 20 px in from both edges.
    GameObject* corner = Element(canvas, "corner", {1, 0}, {-20, 20}, {100, 50});
    // The pivot is the point the offset places: (1280 - 20, 20) is now the bottom-right corner, so
    // the left edge is 1260 - 100 = 1160.
    corner->GetComponent<RectTransform>()->SetPivot({1, 0});
    // A top bar stretched across the width, 60 px tall.
    GameObject* bar = Element(canvas, "bar", {0, 1}, {0, 0}, {0, 60});
    RectTransform* barRt = bar->GetComponent<RectTransform>();
    // With the anchors apart in x, the size's x adds to the parent's width: 1280 + 0. In y they
    // coincide, so 60 is the height itself.
    barRt->SetAnchors({0, 1}, {1, 1});
    barRt->SetPivot({0.5f, 1});
    // A child centred in the bar, nested.
    GameObject* label = Element(barRt, "label", {0.5f, 0.5f}, {10, 0}, {200, 40});
    // A panel filling the screen minus 10 px margins.
    GameObject* inset = Element(canvas, "inset", {0, 0}, {0, 0}, {0, 0});
    inset->GetComponent<RectTransform>()->Stretch({10, 10}, {10, 10});

    ExpectRect(canvas->rectTransform()->screenRect(), {0, 0, 1280, 720});
    ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), {1160, 20, 100, 50});
    ExpectRect(barRt->screenRect(), {0, 660, 1280, 60});
    // The bar's centre is (640, 690). The offset puts the pivot at (650, 690), and half of 200 by
    // 40 taken off gives (550, 670).
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), {550, 670, 200, 40});
    ExpectRect(inset->GetComponent<RectTransform>()->screenRect(), {10, 10, 1260, 700});
    EXPECT_NEAR(label->transform()->position().x, 650, 1e-3) << "the Transform sits at the pivot in screen pixels";

    Screen::width = 800;
    Screen::height = 600;
    ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), {680, 20, 100, 50});
    ExpectRect(barRt->screenRect(), {0, 540, 800, 60});
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), {310, 550, 200, 40});
    ExpectRect(inset->GetComponent<RectTransform>()->screenRect(), {10, 10, 780, 580});
    EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-20, 20));
}

TEST_F(UiTest, MovingTheTransformMovesTheElementAndSurvivesResizes) {
    Canvas* canvas = MakeCanvas();
    GameObject* e = Element(canvas, "e", {0.5f, 0.5f}, {0, 0}, {50, 50});
    RectTransform* rt = e->GetComponent<RectTransform>();
    // A follower or a tween places the element at a screen point through its Transform.
    e->transform()->SetPosition({100, 200, 0});
    ExpectRect(rt->screenRect(), {75, 175, 50, 50});
    // The offset is derived back from the position: the anchor is the canvas centre (640, 360), so
    // 100 - 640 = -540 and 200 - 360 = -160.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-540, -160));
    Screen::width = 1000;
    // The anchor moves to x = 500, the pivot to 500 - 540 = -40, and the left edge is 25 further
    // left.
    ExpectRect(rt->screenRect(), {-65, 175, 50, 50});  // the offset from the anchor is kept
    rt->SetAnchoredPosition({0, 0});
    ExpectRect(rt->screenRect(), {475, 335, 50, 50});
}

TEST_F(UiTest, CanvasScalerScalesReferenceUnitsToTheScreen) {
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    scaler->matchWidthOrHeight = 0.5f;
    GameObject* e = Element(canvas, "e", {1, 1}, {-10, -10}, {100, 20});
    e->GetComponent<RectTransform>()->SetPivot({1, 1});
    // Width and height both give a factor of 2 here (1280 / 640 and 720 / 360), so the match
    // setting makes no difference yet.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    ExpectRect(e->GetComponent<RectTransform>()->screenRect(), {1280 - 20 - 200, 720 - 20 - 40, 200, 40});
    // rect() stays in reference units around the canvas's central pivot, while screenRect() is in
    // scaled pixels.
    ExpectRect(canvas->rectTransform()->rect(), {-320, -180, 640, 360});
    // Wider screen, matching halfway between width (x4) and height (x2): factor sqrt(8).
    Screen::width = 2560;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(8.0f), 1e-4);
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

TEST_F(UiTest, TemplateCopyUnderACanvasKeepsItsLayout) {
    Canvas* canvas = MakeCanvas();
    Template popup("Popup", [](GameObject& root) {
        root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {300, 200});
        root.AddComponent<Image>();
    });
    GameObject* copy = popup.Instantiate(canvas->transform());
    // The centre (640, 360) raised by 40 is (640, 400); less half the size, that is (490, 300).
    ExpectRect(copy->GetComponent<RectTransform>()->screenRect(), {490, 300, 300, 200});
}

#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/BuildingCellDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "screens/UIElementFolowObjects.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using screens::UIElementFolowObjects;

// An orthographic camera looking along +z at 100 screen pixels per world unit on a 1280 x 720
// screen: world (0, 0) is the screen's centre, a unit box is 100 pixels wide.
class FollowerTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        board::BuildingCellDetection::collaborators = {};
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->gameObject()->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->orthographic = true;
        camera->orthographicSize = 3.6f;
    }
    void TearDown() override {
        board::BuildingCellDetection::collaborators = {};
        FreshEngineTest::TearDown();
    }

    // A 150 x 56 button at the bottom of a canvas; `referenceHeight` > 0 scales the canvas.
    UIElementFolowObjects* MakeButton(float referenceHeight = 0.0f) {
        canvas = GameObject::Create("GameCanvas");
        canvas->AddComponent<RectTransform>();
        if (referenceHeight > 0.0f) {
            auto* scaler = canvas->AddComponent<CanvasScaler>();
            scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {referenceHeight * 16.0f / 9.0f, referenceHeight};
        }
        canvas->AddComponent<Canvas>();
        button = GameObject::Create("buttonPlace");
        button->transform()->SetParent(canvas->transform(), false);
        button->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {-190.0f, 80.0f}, {150.0f, 56.0f});
        return button->AddComponent<UIElementFolowObjects>();
    }

    static GameObject* MakeTile(Vector3 at) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform()->SetPosition(at);
        // The collider on a child, as on a tile model.
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(tile->transform(), false);
        model->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        return tile;
    }

    glm::vec2 ButtonAt() const { return glm::vec2(button->transform()->position()); }

    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
    HeadlessDriver driver;
};

TEST_F(FollowerTest, SitsCentredFifteenPixelsBelowTheObjectsBounds) {
    UIElementFolowObjects* follower = MakeButton();
    GameObject* tile = MakeTile({1.0f, 0.5f, 0.0f});
    follower->SetLookAt(tile->transform());
    driver.Frames(1);

    // The box spans x 690..790 and y 360..460 on screen.
    EXPECT_NEAR(follower->boundsMinScreenPoint.x, 690.0f, 1e-3);
    EXPECT_NEAR(follower->boundsMaxScreenPoint.x - follower->boundsMinScreenPoint.x, 100.0f, 1e-3);
    EXPECT_NEAR(ButtonAt().x, 740.0f, 1e-3);
    EXPECT_NEAR(ButtonAt().y, 360.0f - 15.0f, 1e-3);
    EXPECT_NEAR(follower->GetUnderObjectScreenPosition().y, 345.0f, 1e-3);
    // The canvas rectangle of the object is in the canvas's space, centred on the screen.
    EXPECT_NEAR(follower->gameObjectScreenRect.x, 50.0f, 1e-3);
    EXPECT_NEAR(follower->gameObjectScreenRect.z, 100.0f, 1e-3);

    // Follows the object when it moves.
    tile->transform()->SetPosition({-2.0f, -1.0f, 0.0f});
    driver.Frames(1);
    EXPECT_NEAR(ButtonAt().x, 440.0f, 1e-3);
    EXPECT_NEAR(ButtonAt().y, 210.0f - 15.0f, 1e-3);
}

// The element is placed again only when something it reads changed: the camera, the screen, or the
// element itself pushed off its place.
TEST_F(FollowerTest, FollowsTheCameraTheScreenAndPutsAStrayMoveRight) {
    UIElementFolowObjects* follower = MakeButton();
    GameObject* tile = MakeTile({1.0f, 0.5f, 0.0f});
    follower->SetLookAt(tile->transform());
    driver.Frames(1);
    ASSERT_NEAR(ButtonAt().x, 740.0f, 1e-3);
    Camera::main()->transform()->SetPosition({1.0f, 0.0f, -10.0f});
    driver.Frames(1);
    EXPECT_NEAR(ButtonAt().x, 640.0f, 1e-3) << "the view moved right: the tile is mid-screen";
    button->transform()->SetPosition({100.0f, 100.0f, 0.0f});
    driver.Frames(1);
    EXPECT_NEAR(ButtonAt().x, 640.0f, 1e-3);
    EXPECT_NEAR(ButtonAt().y, 345.0f, 1e-3);
    Screen::width = 1000;
    driver.Frames(1);
    EXPECT_NEAR(ButtonAt().x, 500.0f, 1e-3);
}

TEST_F(FollowerTest, WithoutAnObjectNeverMoves) {
    UIElementFolowObjects* follower = MakeButton();
    driver.Frames(1);
    const glm::vec2 start = ButtonAt();
    EXPECT_NEAR(start.x, 640.0f - 190.0f, 1e-3);
    driver.Frames(5);
    EXPECT_EQ(ButtonAt(), start);

    // A followed tile that is destroyed leaves the button where it last was.
    GameObject* tile = MakeTile({0.0f, 0.0f, 0.0f});
    follower->SetLookAt(tile->transform());
    driver.Frames(1);
    const glm::vec2 last = ButtonAt();
    Destroy(tile);
    driver.Frames(3);
    EXPECT_FALSE(follower->lookAt);
    EXPECT_EQ(ButtonAt(), last);
}

// The button stays whole on the screen wherever the tile is, on a plain and on a scaled canvas
// (reference height 360: two screen pixels per unit, so the button is 300 x 112 pixels).
TEST_F(FollowerTest, StaysInsideTheCanvasAtTheScreenEdges) {
    struct Case {
        float referenceHeight;
        Vector3 tileAt;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {0.0f, {6.3f, 0.0f, 0.0f}, {1280.0f - 75.0f, 295.0f}},            // right edge
        {0.0f, {-6.3f, 0.0f, 0.0f}, {75.0f, 295.0f}},                    // left edge
        {0.0f, {0.0f, -3.4f, 0.0f}, {640.0f, 28.0f}},                    // below the screen bottom
        {0.0f, {0.0f, 9.0f, 0.0f}, {640.0f, 720.0f - 28.0f}},            // far above the screen
        {360.0f, {6.3f, -3.4f, 0.0f}, {1280.0f - 150.0f, 56.0f}},        // scaled, bottom-right corner
        {360.0f, {0.0f, 0.0f, 0.0f}, {640.0f, 295.0f}},                  // scaled, free: not clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile at " << c.tileAt.x << ", " << c.tileAt.y << " reference "
                                        << c.referenceHeight);
        SetUp();
        UIElementFolowObjects* follower = MakeButton(c.referenceHeight);
        follower->SetLookAt(MakeTile(c.tileAt)->transform());
        driver.Frames(2);
        EXPECT_NEAR(ButtonAt().x, c.expected.x, 1e-3);
        EXPECT_NEAR(ButtonAt().y, c.expected.y, 1e-3);
        const glm::vec4 r = button->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.x, -1e-3);
        EXPECT_GE(r.y, -1e-3);
        EXPECT_LE(r.x + r.z, 1280.0f + 1e-3);
        EXPECT_LE(r.y + r.w, 720.0f + 1e-3);
    }
}

TEST_F(FollowerTest, CoveredWhenTheElementOverlapsTheObject) {
    UIElementFolowObjects* follower = MakeButton();
    driver.Frames(1);  // finds the camera and the rectangles
    auto* rect = button->GetComponent<RectTransform>();
    // The button sits at 450, 80 (375..525 x 52..108).
    EXPECT_TRUE(follower->IsCoveredBy(MakeTile({-1.9f, -2.5f, 0.0f})->GetComponentInChildren<Collider>(), rect));
    EXPECT_FALSE(follower->IsCoveredBy(MakeTile({1.0f, 1.0f, 0.0f})->GetComponentInChildren<Collider>(), rect));
    EXPECT_FALSE(follower->IsCoveredBy(nullptr, rect));
}

TEST_F(FollowerTest, PlaceButtonCollaboratorLivesWithTheComponent) {
    UIElementFolowObjects* follower = MakeButton();
    follower->FollowPlaceButton();
    ASSERT_TRUE(board::BuildingCellDetection::collaborators.followPlaceButton);
    GameObject* tile = MakeTile({0.0f, 0.0f, 0.0f});
    board::BuildingCellDetection::collaborators.followPlaceButton(tile->transform());
    EXPECT_EQ(follower->lookAt.get(), tile);

    // A reloaded scene registers its button before the old one goes: the old one leaves it alone.
    GameObject* oldButton = button;
    UIElementFolowObjects* reloaded = MakeButton();
    reloaded->FollowPlaceButton();
    Destroy(oldButton);
    driver.Frames(1);
    ASSERT_TRUE(board::BuildingCellDetection::collaborators.followPlaceButton);
    board::BuildingCellDetection::collaborators.followPlaceButton(tile->transform());
    EXPECT_EQ(reloaded->lookAt.get(), tile);

    Destroy(button);
    driver.Frames(1);
    EXPECT_FALSE(board::BuildingCellDetection::collaborators.followPlaceButton);
}

}  // namespace

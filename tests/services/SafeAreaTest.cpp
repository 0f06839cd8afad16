/*
 * Checks how the screen's safe area turns into anchors, so that panels keep clear of a notch. The
 * first test feeds the bare calculation a table of screens and system names. The fixture test then
 * runs the whole path: a simulated notch, a stretched panel with a NotchClient, and one frame in
 * which the client takes the shared anchors from NotchManager.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "services/safearea/NotchClient.h"
#include "services/safearea/NotchManager.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using services::NotchManager;

TEST(NotchManagerTest, AnchorsFollowTheSafeAreaAndShrinkOnAndroid8) {
    struct Case {
        // The area is given as x, y, width and height, while the anchors are fractions of the
        // screen. In the last row the right edge is 40 + 1200 = 1240 of 1280 and the upper edge 20
        // + 600 = 620 of 720.
        Screen::Area area;
        float width, height;
        const char* system;
        glm::vec2 min, max;
    };
    // Android 8 rows report a full-screen area and still get 0.95 as the upper anchor, even where
    // the API number follows a space. Android 9 and 10 follow the reported area: 2260 / 2340 is
    // about 0.966 and is not reduced further.
    const Case cases[] = {
        {{0, 0, 1280, 720}, 1280, 720, "Linux 6.1.0-18-amd64", {0, 0}, {1, 1}},
        {{0, 0, 1080, 2340}, 1080, 2340, "Android OS 8.0.0 / API-26 (OPR6/123)", {0, 0}, {1, 0.95f}},
        {{0, 0, 1080, 2340}, 1080, 2340, "Android OS 8.1.0 / API- 27", {0, 0}, {1, 0.95f}},
        {{0, 0, 1080, 2340}, 1080, 2340, "Android OS 9 / API-28 (PPR1)", {0, 0}, {1, 1}},
        {{0, 0, 1080, 2260}, 1080, 2340, "Android OS 10 / API-29", {0, 0}, {1, 2260.0f / 2340.0f}},
        {{40, 20, 1200, 600}, 1280, 720, "Windows 10", {40.0f / 1280, 20.0f / 720}, {1240.0f / 1280, 620.0f / 720}},
    };
    for (const Case& c : cases) {
        const auto [min, max] = NotchManager::ComputeAnchors(c.area, c.width, c.height, c.system, 0.95f);
        EXPECT_FLOAT_EQ(min.x, c.min.x) << c.system;
        EXPECT_FLOAT_EQ(min.y, c.min.y) << c.system;
        EXPECT_FLOAT_EQ(max.x, c.max.x) << c.system;
        EXPECT_FLOAT_EQ(max.y, c.max.y) << c.system;
    }
}

class NotchClientTest : public hexmoor::test::FreshEngineTest {
protected:
    void TearDown() override {
        FreshEngineTest::TearDown();
        // The setting is static and would otherwise carry over into other tests.
        Screen::simulatedNotch = 0;
    }
    RectTransform* Panel() {
        GameObject* go = GameObject::Create("Panel");
        auto* rect = go->AddComponent<RectTransform>();
        rect->Stretch();
        go->AddComponent<services::NotchClient>();
        return rect;
    }
    HeadlessDriver driver;
};

TEST_F(NotchClientTest, ClientsShareAnchorsComputedOnceFromTheSimulatedNotch) {
    Screen::simulatedNotch = 72;
    RectTransform* first = Panel();
    driver.Frame();
    EXPECT_EQ(first->anchorMin(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(first->anchorMax().x, 1.0f);
    // The notch is cut from the top only. On a screen 720 high the upper anchor would be 648 / 720
    // = 0.9, with the lower one still at 0.
    EXPECT_FLOAT_EQ(first->anchorMax().y, static_cast<float>(Screen::height - 72) / Screen::height);
    EXPECT_FLOAT_EQ(NotchManager::Instance()->GetUpOffset(), 72.0f);
    EXPECT_FLOAT_EQ(NotchManager::Instance()->GetDownOffset(), 0.0f);

    Screen::simulatedNotch = 0;  // not followed: computed once per process
    RectTransform* second = Panel();
    driver.Frame();
    // The second panel gets the anchors of the first although the notch is now 0, so they come
    // from the stored result.
    EXPECT_EQ(second->anchorMax(), first->anchorMax());
    EXPECT_EQ(NotchManager::Instance()->computations, 1);
}

}  // namespace

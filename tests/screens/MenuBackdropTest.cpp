#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "prefs/TempDir.h"
#include "scenes/GameBootstrap.h"
#include "screens/BackdropReveal.h"
#include "screens/SceneNames.h"
#include "screens/UIScreenMainMenu.h"

using namespace hexmoor;
using namespace hexmoor::platform;

namespace {

// The start's menu at its first frame is whole and costs no world: the main page fully shown, the
// camera only clearing; the next frame draws the world under an opaque veil, which then fades out
// and goes, leaving the camera as it was built.
TEST(MenuBackdropTest, TheMenuComesWholeAndItsWorldComesOutOfTheSkyAfter) {
    TempDir dir;
    Engine::Get().Reset();
    Log::Clear();
    scenes::GameBootstrap::Options options;
    options.dataDir = dir.path();
    scenes::GameBootstrap::Start(options);
    HeadlessDriver driver;
    auto& scenes = SceneManager::Get();
    scenes.LoadSceneImmediate(screens::SceneNames::START);
    const uint64_t woken = scenes.scenesWoken();
    ASSERT_TRUE(driver.Until([&] { return scenes.scenesWoken() > woken; }, 200));
    ASSERT_EQ(scenes.activeScene()->name(), screens::SceneNames::MAIN_MENU);

    driver.Frame();  // the menu's objects start
    auto* reveal = Engine::Get().FindObjectOfType<screens::BackdropReveal>();
    ASSERT_TRUE(reveal && reveal->worldCamera && reveal->veil);
    Camera* camera = reveal->worldCamera.get();
    CanvasGroup* veil = reveal->veil.get();
    auto* menu = Engine::Get().FindObjectOfType<screens::UIScreenMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetComponent<CanvasGroup>()->alpha, 1.0f) << "the first page faded in";
    EXPECT_EQ(camera->cullingMask, 0u);
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::SolidColor);
    EXPECT_FALSE(veil->gameObject()->activeInHierarchy());

    driver.Frame();
    EXPECT_EQ(camera->cullingMask, 0xFFFFFFFFu);
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Skybox);
    EXPECT_TRUE(veil->gameObject()->activeInHierarchy());
    EXPECT_EQ(veil->alpha, 1.0f);
    EXPECT_FALSE(veil->blocksRaycasts);

    driver.Frame();
    EXPECT_LT(veil->alpha, 1.0f);
    EXPECT_GT(veil->alpha, 0.0f);
    const int frames = static_cast<int>(screens::BackdropReveal::DURATION_SECONDS * 60.0f) + 2;
    EXPECT_TRUE(driver.Until([&] { return !veil->gameObject()->activeInHierarchy(); }, frames));
    EXPECT_EQ(camera->cullingMask, 0xFFFFFFFFu);
    scenes::GameBootstrap::Shutdown();
}

}  // namespace

/*
 * Both queries go through the same settled-scene test, so while a load is under way neither
 * reports anything, and no state is kept between calls. The launcher asks them after each frame
 * and stops waiting once either gives an answer.
 */
#include "launch/MainMenuReadiness.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneNames.h"
#include "screens/UIScreenMainMenu.h"

namespace hexmoor::launch {

using namespace platform;

namespace {
// The active scene once no load is under way and the loading screen is gone, else none.
const Scene* SettledScene() {
    if (SceneManager::Get().loading()) return nullptr;
    if (auto* loading = screens::LoadingScreen::instance(); loading && loading->isLoading()) return nullptr;
    return Engine::Get().activeScene();
}
}  // namespace

bool MainMenuReadiness::Interactive() {
    const Scene* scene = SettledScene();
    if (!scene || scene->name() != screens::SceneNames::MAIN_MENU) return false;
    auto* menu = Engine::Get().FindObjectOfType<screens::UIScreenMainMenu>();
    if (!menu || !menu->globalMap || !menu->globalMap->IsInteractable()) return false;
    auto* rect = menu->globalMap->GetComponent<RectTransform>();
    if (!rect) return false;
    const glm::vec4 r = rect->screenRect();
    // Aims at the button's centre: a rect of x 100, y 40, width 200, height 60 gives (200, 70).
    const RaycastResult hit = UiSystem::Get().Raycast({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    if (!hit.isValid()) return false;
    // The ray may hit a child of the button, so the search climbs the parents; if something else
    // covers the centre, the climb misses the button and the menu doesn't count as ready.
    for (Transform* t = hit.gameObject->transform(); t; t = t->parent())
        if (t->gameObject() == menu->globalMap->gameObject()) return true;
    return false;
}

std::string MainMenuReadiness::SettledElsewhere() {
    const Scene* scene = SettledScene();
    if (!scene || scene->name() == screens::SceneNames::START || scene->name() == screens::SceneNames::MAIN_MENU) return "";
    return scene->name();
}

}  // namespace hexmoor::launch

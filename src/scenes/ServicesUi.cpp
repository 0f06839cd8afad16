/*
 * Builds the reminder's label and toast and the rate panel, and moves a canvas's top elements into
 * a safe area. The toast and the rate panel follow one pattern: the component sits on an object
 * that stays active and holds a separate panel that starts hidden. KeepTopInsideSafeArea works on
 * what the canvas already contains, so it belongs after the canvas has been filled.
 */
#include "scenes/ServicesUi.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiFactory.h"
#include "services/notifications/NotificationGame.h"
#include "services/notifications/NotificationToast.h"
#include "services/review/RatePanel.h"
#include "services/safearea/NotchClient.h"

namespace hexmoor::scenes {

using namespace platform;
using screens::UiFactory;
using Palette = UiFactory::Palette;

void ServicesUi::BuildReminder(GameObject* canvas) {
    // Only its phrase is used: the label stays out of sight.
    Text* reminder = UiFactory::Label(canvas, "NotificationGame", "", 16.0f, {0.5f, 0.0f}, {0, -100}, {400, 30},
                                      {0, 0, 0, 0}, services::NotificationGame::OFFLINE_TEXT_ID_LOCALIZATION);
    reminder->gameObject()->AddComponent<services::NotificationGame>();

    // The toast gets a canvas of its own instead of a place under `canvas`, so hiding that one
    // does not hide the toast.
    GameObject* toastCanvas = UiFactory::Canvas("NotificationCanvas", 40);
    GameObject* safe = UiFactory::Stretched(toastCanvas, "SafeArea");
    safe->AddComponent<services::NotchClient>();
    GameObject* panel = UiFactory::Element(safe, "NotificationToast", {0.28f, 1.0f}, {0, -70}, {560, 96});
    UiFactory::Panel(panel, Palette::panelLight, 18.0f);
    // Kept on the canvas and not on the panel: the panel is switched off below, and a component on
    // it would sleep along with it.
    auto* toast = toastCanvas->AddComponent<services::NotificationToast>();
    toast->panel = panel;
    // The whole panel is the close button, so a tap anywhere on the toast counts.
    toast->closeButton = panel->AddComponent<Button>();
    toast->title = UiFactory::Label(panel, "Title", "", 22.0f, {0.5f, 1.0f}, {0, -24}, {520, 30}, Palette::darkText);
    toast->body = UiFactory::Label(panel, "Body", "", 18.0f, {0.5f, 0.0f}, {0, 28}, {520, 28}, Palette::darkText);
    panel->SetActive(false);
}

void ServicesUi::BuildRatePanel(GameObject* canvas) {
    // The holder stays active for the component's sake and draws nothing itself; only the box
    // inside it is hidden and shown.
    GameObject* holder = UiFactory::Stretched(canvas, "RatePanel");
    auto* rate = holder->AddComponent<services::RatePanel>();
    GameObject* panel = UiFactory::Element(holder, "Rate", {0.5f, 0.5f}, {0, 0}, {480, 260});
    UiFactory::Panel(panel, Palette::panel, 22.0f);
    UiFactory::Label(panel, "Question", "", 24.0f, {0.5f, 1.0f}, {0, -60}, {440, 60}, Palette::text, "RateQuestion");
    rate->rateGameButton = UiFactory::Button(panel, "rateGame", "RateGame", {0.5f, 0.0f}, {-110, 56}, {190, 56});
    rate->closeRateButton = UiFactory::Button(panel, "closeRate", "RateLater", {0.5f, 0.0f}, {110, 56}, {190, 56},
                                              Palette::panelLight);
    rate->ratePanel = panel;
    panel->SetActive(false);
}

// Sorts the children into lists first and moves them afterwards, since reparenting during the walk
// would shift the indexes. For children A, Top1, B, Top2, C the result is A, the safe area with
// Top1 and Top2, B, C.
void ServicesUi::KeepTopInsideSafeArea(GameObject* canvas) {
    Transform* root = canvas->transform();
    std::vector<Transform*> top;
    std::vector<Transform*> later;  // children after the first top element, kept above it
    for (size_t i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        auto* rect = child->gameObject()->GetComponent<RectTransform>();
        // Both anchors must be at the top edge. An element stretched over the full height has its
        // lower anchor at 0 and stays where it is, as does a child without a RectTransform.
        const bool atTop = rect && rect->anchorMin().y >= 1.0f && rect->anchorMax().y >= 1.0f;
        if (atTop) top.push_back(child);
        else if (!top.empty()) later.push_back(child);
    }
    if (top.empty()) return;
    GameObject* safe = UiFactory::Stretched(canvas, "SafeAreaTop");
    safe->AddComponent<services::NotchClient>();
    // `false` keeps the local placement, so each element has the same offset from the safe area's
    // top as it had from the canvas's.
    for (Transform* child : top) child->SetParent(safe->transform(), false);
    // The safe area was added as the last child; sending these to the end in their old order puts
    // them back above it.
    for (Transform* child : later) child->SetAsLastSibling();
}

}  // namespace hexmoor::scenes

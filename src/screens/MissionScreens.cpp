/*
 * Builds the two goal cards in code: the popup before a mission and the panel behind the board's
 * mission button. Both take their height from the goals now set up, get their title from
 * TitledCard and their rows from GoalRows, and store the widgets in the component that uses them.
 * They treat taps differently: the board's card lets them through to the background, the other
 * card keeps them. BuildGamePopup builds straight into a given canvas, while PopupMission returns
 * a template whose builder fills the root of a copy.
 */
#include "screens/MissionScreens.h"

#include <algorithm>

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "chains/UIButtonPopup.h"
#include "screens/UIScreenPopupMission.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIBackgroundHideMissionGame.h"
#include "screens/UIBackgroundHidePopupMission.h"
#include "screens/UIFadeIn.h"
#include "screens/UiFactory.h"
#include "input/CameraInputLock.h"

namespace hexmoor::screens {

using platform::GameObject;
using Palette = UiFactory::Palette;

namespace {

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.62f};
constexpr glm::vec4 kCard{0.10f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kIconFrame{0.96f, 0.93f, 0.84f, 1.0f};
constexpr glm::vec4 kHint{0.80f, 0.82f, 0.86f, 1.0f};
constexpr float kRowHeight = 68.0f;

// Room for the goals of the mission set up now (a card is built when it is shown), at least one row.
float GoalsHeight() {
    auto* settings = board::GameSettings::Instance();
    const size_t goals = settings && settings->globalMissionData ? settings->globalMissionData->size() : 0;
    // Missing settings, missing mission data and an empty goal list all count as one row, and more
    // than ROWS goals are held to ROWS. Two goals give 2 * 68 = 136.
    const size_t rows = std::clamp<size_t>(goals, 1, MissionScreens::ROWS);
    return kRowHeight * static_cast<float>(rows);
}

// A card whose title shows the mission's name; the title's phrase link is returned.
platform::LocalizedText* TitledCard(GameObject* card, glm::vec2 size) {
    // Taps pass through the card by default; BuildPopupMission switches its card's raycastTarget
    // back on after this call, so that order matters.
    UiFactory::Panel(card, kCard, 24.0f)->raycastTarget = false;
    platform::Text* title = UiFactory::Label(card, "titleMission", "", 34.0f, {0.5f, 1.0f}, {0, -44},
                                             {size.x - 48.0f, 50}, Palette::button);
    return title->gameObject()->AddComponent<platform::LocalizedText>();
}

}  // namespace

// Makes ROWS rows whatever the number of goals, while the card's height allows for the goals only.
// The returned entries point at the widgets just made, in order from the top.
std::vector<chains::MissionData> MissionScreens::GoalRows(GameObject* card, float top, float width) {
    std::vector<chains::MissionData> rows;
    for (int i = 0; i < ROWS; ++i) {
        const std::string n = std::to_string(i);
        // Positions are row centres: with top at 84 the rows sit at -118, -186 and -254. They are
        // 60 high in steps of 68, which leaves gaps of 8.
        GameObject* row = UiFactory::Element(card, "goalRow" + n, {0.5f, 1.0f}, {0, -top - kRowHeight * (i + 0.5f)},
                                             {width, kRowHeight - 8.0f});
        chains::MissionData data;
        GameObject* frame = UiFactory::Element(row, "goalIconFrame" + n, {0.0f, 0.5f}, {34, 0}, {52, 52});
        // A radius of 26 is half the side of 52, which makes the frame a circle.
        UiFactory::Panel(frame, kIconFrame, 26.0f)->raycastTarget = false;
        data.iconObject = frame;
        GameObject* icon = UiFactory::Element(frame, "goalIcon" + n, {0.5f, 0.5f}, {0, 0}, {42, 42});
        // A white tint leaves the colours of the goal's picture as they are.
        auto* image = UiFactory::Panel(icon, {1, 1, 1, 1}, 0.0f);
        image->raycastTarget = false;
        data.missionIcon = image;
        // The position is the text's centre, measured from the row's left edge. For a width of 592
        // the text is 500 wide and centred at 326, so it runs from 76, clear of the icon that ends
        // at 60, to 576.
        platform::Text* text = UiFactory::Label(row, "goalText" + n, "", 21.0f, {0.0f, 0.5f},
                                                {76 + (width - 92) * 0.5f, 0}, {width - 92, kRowHeight - 10.0f});
        text->alignment = platform::Text::Alignment::MiddleLeft;
        text->wrap = true;
        data.missionDescription = text;
        data.missionDescriptionLocalization = text->gameObject()->AddComponent<platform::LocalizedText>();
        rows.push_back(data);
    }
    return rows;
}

// Builds the button, the hidden-or-shown panel content and the win burst, then ties them together
// in the UIButtonPopup it returns. The controller is handed to the background, which closes the
// panel.
chains::UIButtonPopup* MissionScreens::BuildGamePopup(GameObject* canvas, board::BuildingCellDetection* controller) {
    platform::Button* button = UiFactory::Button(canvas, "buttonMissionPopup", "HudGoals", {0.5f, 1.0f},
                                                 {0.0f, -40.0f}, {170.0f, 52.0f}, Palette::accent);
    GameObject* content = UiFactory::Stretched(canvas, "missionPopup");
    content->AddComponent<UIFadeIn>();
    content->AddComponent<input::CameraInputLock>();
    // The whole panel closes on a tap: the card lets taps through to the background.
    GameObject* background = UiFactory::Stretched(content, "missionPopupBackground");
    UiFactory::Panel(background, kShade, 0.0f);
    background->AddComponent<UIBackgroundHideMissionGame>()->buildingCellDetection = controller;

    // With two goals the height is 120 + 136 + 40 = 296. The rows start 84 below the top and end
    // at 220, leaving 76 for the hint at the bottom.
    const glm::vec2 size{640.0f, 120.0f + GoalsHeight() + 40.0f};
    GameObject* card = UiFactory::Element(content, "Card", {0.5f, 0.5f}, {0, 20}, size);
    // The button wakes with its panel in place.
    button->gameObject()->SetActive(false);
    // The button object is inactive while the component is added and its fields are filled, and is
    // switched on again at the end.
    auto* popup = button->gameObject()->AddComponent<chains::UIButtonPopup>();
    popup->button = button;
    popup->content = content;
    popup->titleMissionLocalization = TitledCard(card, size);
    popup->missionsDatas = GoalRows(card, 84.0f, size.x - 48.0f);
    UiFactory::Label(card, "missionPopupHint", "", 18.0f, {0.5f, 0.0f}, {0, 30}, {size.x - 48.0f, 30}, kHint,
                     "MissionPopupHint");

    // The celebration: a burst in front of the board's camera.
    if (auto* camera = platform::Camera::main()) {
        // The anchor is a child of the camera, so the burst keeps its place in view as the camera
        // moves. Without a main camera winParticle stays unset.
        GameObject* anchor = GameObject::Create("winParticle");
        anchor->transform()->SetParent(camera->transform(), false);
        anchor->transform()->SetLocalPosition({0.0f, 0.0f, 6.0f});
        popup->winParticle = look::ParticlePresets::Create(look::ParticlePresets::Kind::PlaceBurst, anchor->transform());
    }
    button->gameObject()->SetActive(true);
    return popup;
}

namespace {

void BuildPopupMission(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->Stretch({0, 0}, {0, 0});
    root.AddComponent<UIFadeIn>();
    GameObject* background = UiFactory::Stretched(&root, "Background");
    UiFactory::Panel(background, kShade, 0.0f);
    background->AddComponent<UIBackgroundHidePopupMission>();
    // Leaves 110 instead of 40 under the goals because a button goes there: three goals give 120 +
    // 204 + 110 = 434, with the rows ending at 288 and the button's top edge at 344.
    const glm::vec2 size{640.0f, 120.0f + GoalsHeight() + 110.0f};
    GameObject* card = UiFactory::Element(&root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    auto* screen = root.AddComponent<screens::UIScreenPopupMission>();
    screen->titleMissionLocalization = TitledCard(card, size);
    // Taps on the card stay on the card; beside it they close the popup.
    card->GetComponent<platform::Image>()->raycastTarget = true;
    screen->missionsDatas = MissionScreens::GoalRows(card, 84.0f, size.x - 48.0f);
    // This button and the next have the same place and size, so they cover each other whenever
    // both are active.
    screen->startMission =
        UiFactory::Button(card, "startMission", "MissionStart", {0.5f, 0.0f}, {0, 58}, {300, 64});
    screen->continueMission =
        UiFactory::Button(card, "continueMission", "MissionContinue", {0.5f, 0.0f}, {0, 58}, {300, 64}, Palette::accent);
}

}  // namespace

platform::Template MissionScreens::PopupMission() { return {"UIScreenPopupMission", BuildPopupMission}; }

}  // namespace hexmoor::screens

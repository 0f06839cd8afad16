/*
 * Builds the board screen's two switches and hands back their Toggle components, which GameScene
 * passes on to the merge and the overlay. Both come from one helper, so they differ just in name,
 * phrase, height, start value and storage key. GameScene also looks the objects up by name to keep
 * the Place button off them, so a renamed switch must be renamed there too.
 */
#include "scenes/BoardToggles.h"

#include <string>
#include <string_view>

#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/StoredSwitch.h"
#include "screens/UiFactory.h"

namespace hexmoor::scenes {

using platform::GameObject;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

// A rounded switch: a dot at its left that is lit while it is on, and its phrase beside it.
platform::Toggle* Switch(GameObject* canvas, const char* name, const char* phrase, float y, bool on,
                         std::string_view storedKey) {
    // Placed from the canvas's bottom left: centres at 92 and 38 with bodies 46 high leave 8 units
    // between the two switches.
    GameObject* go = UiFactory::Element(canvas, name, {0.0f, 0.0f}, {112.0f, y}, {196.0f, 46.0f});
    UiFactory::Panel(go, Palette::panel, 23.0f);
    GameObject* well = UiFactory::Element(go, "Well", {0.0f, 0.5f}, {24.0f, 0.0f}, {28.0f, 28.0f});
    UiFactory::Panel(well, {0.0f, 0.0f, 0.0f, 0.35f}, 14.0f)->raycastTarget = false;
    GameObject* dot = UiFactory::Element(well, "Mark", {0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f});
    platform::Image* mark = UiFactory::Panel(dot, Palette::accent, 10.0f);
    mark->raycastTarget = false;
    platform::Text* label = UiFactory::Label(go, std::string(name) + "Label", "", 18.0f, {0.0f, 0.5f}, {112.0f, 0.0f},
                                             {140.0f, 40.0f}, Palette::text, phrase);
    label->alignment = platform::Text::Alignment::MiddleLeft;
    label->raycastTarget = false;
    auto* toggle = go->AddComponent<platform::Toggle>();
    toggle->graphic = mark;
    // The start value is set without notifying and before StoredSwitch is attached, so building
    // the switch does not pass for a flip by the player.
    toggle->SetIsOnWithoutNotify(on);
    go->AddComponent<screens::StoredSwitch>(std::string(storedKey));
    return toggle;
}

}  // namespace

BoardToggles::Built BoardToggles::Build(GameObject* canvas) {
    Built built;
    built.overlay = Switch(canvas, OVERLAY_TOGGLE_NAME, "HudOverlay", 92.0f, true, persistence::PrefsKeys::OVERLAY_SWITCH);
    built.merge = Switch(canvas, MERGE_TOGGLE_NAME, "HudMerge", 38.0f, false, persistence::PrefsKeys::MERGE_SWITCH);
    return built;
}

}  // namespace hexmoor::scenes

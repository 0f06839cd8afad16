#include "scenes/BonusesUi.h"

#include "bonuses/UIBonusesPanel.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreensCatalog.h"
#include "screens/UIInstruction.h"
#include "screens/UiFactory.h"
#include "services/ads/AdsLoadedView.h"

namespace hexmoor::scenes {

using namespace platform;
using bonuses::BonusParameters;
using bonuses::UIBonusesPanel;
using BonusType = UIBonusesPanel::BonusType;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

constexpr float kButtonSize = 84.0f;
constexpr glm::vec4 kUsable{0.98f, 0.76f, 0.26f, 1.0f};
constexpr glm::vec4 kCooling{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec4 kBadge{0.10f, 0.14f, 0.20f, 0.95f};
constexpr glm::vec4 kOffer{0.36f, 0.80f, 0.42f, 1.0f};
constexpr glm::vec4 kOfferWaiting{0.70f, 0.72f, 0.76f, 1.0f};

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec4 color,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* image = UiFactory::Element(parent, name, anchor, position, size)->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// One bonus button: the usable and the cooling pictures stacked under the icon, the counter badge at
// the top right, the tiles still to go at the bottom left, the offer's icons over the middle.
void BuildBonusButton(GameObject* column, UIBonusesPanel* panel, BonusType type, const std::string& icon, float y) {
    GameObject* root = UiFactory::Element(column, UIBonusesPanel::BonusTypeName(type), {0.5f, 1.0f}, {0.0f, y},
                                          {kButtonSize, kButtonSize});
    // A gold rim round the stacked pictures; it also takes the clicks.
    UiFactory::Panel(root, kUsable, 24.0f);
    auto* button = root->AddComponent<Button>();
    button->transition = Selectable::Transition::None;

    BonusParameters parameters;
    // The "off" picture's parent carries the advertisement-availability view.
    GameObject* offHolder = UiFactory::Stretched(root, "Off");
    Image* off = UiFactory::Panel(UiFactory::Stretched(offHolder, "buttonImageOff", {4, 4}, {4, 4}), kCooling, 20.0f);
    off->raycastTarget = false;
    off->color.a = 0.0f;
    auto* view = offHolder->AddComponent<services::AdsLoadedView>();
    Image* on = UiFactory::Panel(UiFactory::Stretched(root, "buttonImageOn", {4, 4}, {4, 4}), Palette::text, 20.0f);
    on->raycastTarget = false;
    Picture(root, "Icon", icon, Palette::buttonText, {0.5f, 0.5f}, {0, 0}, {54, 54});
    // The offer: a play sign, green when an advertisement is ready, grey while none is.
    GameObject* ready = UiFactory::Element(offHolder, "availableIcon", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    UiFactory::Panel(ready, {0.0f, 0.0f, 0.0f, 0.35f}, 22.0f)->raycastTarget = false;
    Picture(ready, "Play", "iconPlay", kOffer, {0.5f, 0.5f}, {0, 0}, {44, 44});
    GameObject* waiting = UiFactory::Element(offHolder, "notAvailableIcon", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    UiFactory::Panel(waiting, {0.0f, 0.0f, 0.0f, 0.35f}, 22.0f)->raycastTarget = false;
    Picture(waiting, "Play", "iconPlay", kOfferWaiting, {0.5f, 0.5f}, {0, 0}, {44, 44});
    ready->SetActive(false);
    waiting->SetActive(false);
    view->availableIcon = ready;
    view->notAvailableIcon = waiting;

    Image* badge = Picture(root, "imageNumberBonuses", "circle", kBadge, {1.0f, 1.0f}, {-4, -4}, {36, 36});
    parameters.usesLeftText = UiFactory::Label(badge->gameObject(), "usesLeftText", "", 20.0f, {0.5f, 0.5f}, {0, 0},
                                               {36, 36}, Palette::text);
    parameters.numberBonusesOn = "circle";
    parameters.numberBonusesOff = "ring";
    Image* cooling = Picture(root, "Cooldown", "hexagon", kBadge, {0.0f, 0.0f}, {6, 6}, {38, 38});
    parameters.cooldownText = UiFactory::Label(cooling->gameObject(), "cooldownText", "", 19.0f, {0.5f, 0.5f}, {0, 0},
                                               {38, 38}, Palette::text);
    parameters.cooldownBadge = cooling->gameObject();
    parameters.buttonImageOn = on;
    parameters.buttonImageOff = off;
    parameters.imageNumberBonuses = badge;
    panel->bonusButtons[type] = button;
    panel->bonusParameters[type] = parameters;
}

void BuildInstruction(GameObject& root) {
    root.AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -120.0f}, {560.0f, 60.0f});
    UiFactory::Panel(&root, Palette::panel, 20.0f)->raycastTarget = false;
    Text* label = UiFactory::Label(&root, "Text", "", 22.0f, {0.5f, 0.5f}, {0, 0}, {540.0f, 56.0f}, Palette::text);
    root.AddComponent<screens::UIInstruction>()->uiInstructionLocalization =
        label->gameObject()->AddComponent<LocalizedText>();
}

}  // namespace

UIBonusesPanel* BonusesUi::BuildPanel(GameObject* canvas) {
    GameObject* column = UiFactory::Element(canvas, "BonusesPanel", {1.0f, 0.5f}, {-64.0f, 60.0f}, {100.0f, 300.0f});
    // Created inactive so the panel wakes with its buttons and records filled in.
    column->SetActive(false);
    auto* panel = column->AddComponent<UIBonusesPanel>();
    BuildBonusButton(column, panel, BonusType::RemoveHexFromField, "iconRemove", -50.0f);
    BuildBonusButton(column, panel, BonusType::SwapHexes, "iconSwap", -150.0f);
    BuildBonusButton(column, panel, BonusType::ReplaseTopHex, "iconReplace", -250.0f);
    panel->questions = {BonusType::RemoveHexFromField, BonusType::SwapHexes, BonusType::ReplaseTopHex};
    panel->whatToDoByClicking = {BonusType::RemoveHexFromField, BonusType::SwapHexes};
    panel->UIScreenQuestions = screens::ScreensCatalog::AreYouSure();
    panel->UIInstruction = Template("UIInstruction", BuildInstruction);
    panel->dynamicObjectsCanvas = UiFactory::Canvas("BonusDynamicObjectsCanvas", 9)->GetComponent<Canvas>();
    column->SetActive(true);
    return panel;
}

}  // namespace hexmoor::scenes

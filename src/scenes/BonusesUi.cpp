/*
 * Assembles the bonus widgets of the board screen and wires their parts into the components that
 * run them. The three counted bonuses share one button builder, which records each button and its
 * parts in the panel's maps under its BonusType. The wild tile's button gets templates for its
 * previews and dialog, and candidate lists sorted out of the free mode tile kinds, so the content
 * must be loaded before it is built. Owners are switched off while their fields are filled and
 * switched on as the last step, so a new field belongs before that step.
 */
#include "scenes/BonusesUi.h"

#include <algorithm>
#include <map>

#include "board/BoardLayers.h"
#include "board/HexUIPreview.h"
#include "bonuses/ButtonChangeMode.h"
#include "bonuses/UIBonusHex.h"
#include "bonuses/UIBonusesPanel.h"
#include "bonuses/UIDialogSelectHexRullet.h"
#include "board/CellOfWorldDataConfig.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "platform/physics/HexPrismCollider.h"
#include "screens/UIElementFolowObjects.h"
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

// Taken from the header so that the buttons and whatever draws over them by those constants keep
// one size.
constexpr float kButtonSize = BonusesUi::kButtonSize;
constexpr glm::vec4 kUsable{0.98f, 0.76f, 0.26f, 1.0f};
constexpr glm::vec4 kCooling{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec4 kBadge{0.10f, 0.14f, 0.20f, 0.95f};
constexpr glm::vec4 kOffer{0.36f, 0.80f, 0.42f, 1.0f};
constexpr glm::vec4 kOfferWaiting{0.70f, 0.72f, 0.76f, 1.0f};

// One bonus button: the usable and the cooling pictures stacked under the icon, the counter badge at
// the top right, the tiles still to go at the bottom left, the offer's icons over the middle.
void BuildBonusButton(GameObject* column, UIBonusesPanel* panel, BonusType type, const std::string& icon, float y) {
    // The object is named after its bonus type, and y is the button's centre measured down from
    // the column's top edge.
    GameObject* root = UiFactory::Element(column, UIBonusesPanel::BonusTypeName(type), {0.5f, 1.0f}, {0.0f, y},
                                          {kButtonSize, kButtonSize});
    // A gold rim round the stacked pictures; it also takes the clicks.
    UiFactory::Panel(root, kUsable, 24.0f);
    auto* button = root->AddComponent<Button>();
    // The button's own state tinting is off: the look changes through the stacked pictures
    // instead, and the gold rim stays as it is.
    button->transition = Selectable::Transition::None;

    // Collects the parts as they are made; it reaches the panel in one assignment at the end.
    BonusParameters parameters;
    // The "off" picture's parent carries the advertisement-availability view.
    GameObject* offHolder = UiFactory::Stretched(root, "Off");
    Image* off = UiFactory::Panel(UiFactory::Stretched(offHolder, "buttonImageOff", {4, 4}, {4, 4}), kCooling, 20.0f);
    off->raycastTarget = false;
    // Starts fully transparent, so a fresh button shows as usable. The colour itself stays set,
    // and raising the alpha is enough to bring the cooling picture in.
    off->color.a = 0.0f;
    auto* view = offHolder->AddComponent<services::AdsLoadedView>();
    // Made after the "off" picture and with the same 4 unit inset, so the two cover the same area
    // and leave the same rim.
    Image* on = UiFactory::Panel(UiFactory::Stretched(root, "buttonImageOn", {4, 4}, {4, 4}), Palette::text, 20.0f);
    on->raycastTarget = false;
    UiFactory::Picture(root, "Icon", icon, Palette::buttonText, {0.5f, 0.5f}, {0, 0}, {54, 54});
    // The offer, over the icon's corner: a play sign, green when an advertisement is ready, grey
    // while none is.
    auto offerBadge = [&](const std::string& name, glm::vec4 color) {
        Image* circle = UiFactory::Picture(root, name, "circle", color, {0.0f, 0.0f}, {8, 8}, {44, 44});
        UiFactory::Picture(circle->gameObject(), "Play", "iconPlay", Palette::text, {0.5f, 0.5f}, {3, 0}, {26, 26});
        // Both badges start hidden, so neither offer shows until something switches it on; the
        // availability view below is given the two objects.
        circle->gameObject()->SetActive(false);
        return circle->gameObject();
    };
    GameObject* ready = offerBadge("availableIcon", kOffer);
    GameObject* waiting = offerBadge("notAvailableIcon", kOfferWaiting);
    view->availableIcon = ready;
    view->notAvailableIcon = waiting;

    Image* badge = UiFactory::Picture(root, "imageNumberBonuses", "circle", kBadge, {1.0f, 1.0f}, {-4, -4}, {36, 36});
    parameters.usesLeftText = UiFactory::Label(badge->gameObject(), "usesLeftText", "", 20.0f, {0.5f, 0.5f}, {0, 0},
                                               {36, 36}, Palette::text);
    // Names of the pictures for the counter badge's two states; the badge is built above with the
    // "on" one, so the two must stay in step.
    parameters.numberBonusesOn = "circle";
    parameters.numberBonusesOff = "ring";
    Image* cooling = UiFactory::Picture(root, "Cooldown", "hexagon", kBadge, {0.0f, 0.0f}, {6, 6}, {38, 38});
    parameters.cooldownText = UiFactory::Label(cooling->gameObject(), "cooldownText", "", 19.0f, {0.5f, 0.5f}, {0, 0},
                                               {38, 38}, Palette::text);
    // The whole badge is handed over beside its text, so the hexagon can be hidden together with
    // the number in it.
    parameters.cooldownBadge = cooling->gameObject();
    parameters.buttonImageOn = on;
    parameters.buttonImageOff = off;
    parameters.imageNumberBonuses = badge;
    panel->bonusButtons[type] = button;
    // The record is stored by value, so a part added to it must be filled in before this line; a
    // later change to the local would not reach the panel.
    panel->bonusParameters[type] = parameters;
}

// Fills the root of an instruction made from the template in BuildPanel. The text starts empty,
// and its LocalizedText sits on the label, not on the root, because that is the object whose Text
// it has to fill.
void BuildInstruction(GameObject& root) {
    root.AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -120.0f}, {560.0f, 60.0f});
    UiFactory::Panel(&root, Palette::panel, 20.0f)->raycastTarget = false;
    Text* label = UiFactory::Label(&root, "Text", "", 22.0f, {0.5f, 0.5f}, {0, 0}, {540.0f, 56.0f}, Palette::text);
    root.AddComponent<screens::UIInstruction>()->uiInstructionLocalization =
        label->gameObject()->AddComponent<LocalizedText>();
}

using SideType = board::HexSideData::SideType;
using Configs = bonuses::UIBonusHex::Configs;

// The kind a tile is offered under: its first linear kind (road, river, rails, lake, the order in
// which a chosen sample picks its variants), else its most frequent land kind.
SideType Category(const board::CellOfWorldData& data) {
    // One linear side outweighs any number of land sides: a tile with five forest sides and one
    // road side is offered under Road. With several linear kinds the earlier in this list wins.
    for (SideType linear : {SideType::Road, SideType::River, SideType::Rails, SideType::Lake})
        if (data.isSideContains(linear)) return linear;
    std::map<SideType, int> counts;
    // Sides without data are skipped, so the counts may add up to less than the number of sides.
    for (board::Side side : board::kAllSides)
        if (const auto* kind = data.GetSideData(side)) ++counts[kind->type];
    SideType best = SideType::Nothing;
    int most = 0;
    // The comparison is strict, so a tie goes to the kind named first: three city and three forest
    // sides give City. With none of the three present nothing beats zero, and the result stays
    // Nothing.
    for (SideType land : {SideType::City, SideType::Forest, SideType::Field})
        if (counts[land] > most) best = land, most = counts[land];
    return best;
}

// Measures how strongly a tile shows a kind; FillCandidates compares samples by it.
int CountSides(const board::CellOfWorldData& data, SideType type) {
    int n = 0;
    for (board::Side side : board::kAllSides)
        if (const auto* kind = data.GetSideData(side); kind && kind->type == type) ++n;
    return n;
}

// The variants of each kind from the content, and for the first stage one sample per kind: the
// variant that shows the kind most, and no kind that would send its choice to another list.
void FillCandidates(bonuses::UIBonusHex& bonusHex) {
    // The order here is also the order in which the samples enter possibleVariantsType, Forest
    // first and Lake last.
    const std::pair<SideType, Configs*> lists[] = {
        {SideType::Forest, &bonusHex.possibleVariantsForest}, {SideType::Field, &bonusHex.possibleVariantsField},
        {SideType::City, &bonusHex.possibleVariantsCity},     {SideType::River, &bonusHex.possibleVariantsRiver},
        {SideType::Road, &bonusHex.possibleVariantsRoad},     {SideType::Rails, &bonusHex.possibleVariantsRails},
        {SideType::Lake, &bonusHex.possibleVariantsLake}};
    // The order in which a sample's kind is looked up. Its land kinds run Forest, Field, City by
    // mere presence, unlike Category, which goes by the count of sides.
    const SideType routing[] = {SideType::Road,  SideType::River, SideType::Rails, SideType::Forest,
                                SideType::Field, SideType::City,  SideType::Lake};
    for (const auto& kind : content::GameContent::Get().freeModeHexes()) {
        if (!kind || kind->data.isSideContains(SideType::Bonus)) continue;
        // A tile lands in at most one list; one whose category is Nothing matches no entry and is
        // dropped.
        const SideType category = Category(kind->data);
        for (auto& [type, list] : lists)
            if (type == category) list->push_back(kind);
    }
    for (auto& [type, list] : lists) {
        board::CellOfWorldDataConfig* sample = nullptr;
        for (const auto& config : *list) {
            const auto& data = config->data;
            // Finds the list this tile would lead to if chosen as a sample. With three city sides
            // and one forest side its category is City, but Forest is met first, so it stays a
            // City variant and cannot be the City sample.
            SideType routed = SideType::Nothing;
            for (SideType t : routing)
                if (data.isSideContains(t)) {
                    routed = t;
                    break;
                }
            // A later tile replaces the sample only with strictly more sides of the kind, so among
            // equals the first in content order stays.
            if (routed == type && (!sample || CountSides(data, type) > CountSides(sample->data, type)))
                sample = config.get();
        }
        // A kind whose variants would all lead elsewhere, or that has none, gets no sample and so
        // no place in the first stage.
        if (sample) bonusHex.possibleVariantsType.emplace_back(sample);
    }
}

// One candidate on the ring around the bonus tile: a small tile that a tap chooses.
void BuildPreview(GameObject& root) {
    root.SetLayer(board::BoardLayers::kPlaceZone);
    root.transform()->SetLocalScale(Vector3(0.55f));
    auto* collider = root.AddComponent<HexPrismCollider>();
    collider->SetHeight(0.3f);
    GameObject* container = GameObject::Create("ModelContainer", root.scene());
    // Parented without keeping its world placement, so the model container takes on the root's
    // 0.55 scale and follows it.
    container->transform()->SetParent(root.transform(), false);
    // The layer is copied from the root, so the root's layer has to be set before this.
    container->SetLayer(root.layer());
    auto* preview = root.AddComponent<board::HexUIPreview>();
    preview->_go = &root;
    preview->modelContainer = container;
}

void BuildDialog(GameObject& root) {
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {240.0f, 112.0f});
    UiFactory::Panel(&root, Palette::panel, 20.0f);
    UiFactory::Label(&root, "Hint", "", 17.0f, {0.5f, 1.0f}, {0, -22}, {230, 28}, Palette::text, "BonusHexSwipeHint");
    auto* dialog = root.AddComponent<bonuses::UIDialogSelectHexRullet>();
    dialog->accept = UiFactory::Button(&root, "accept", "", {0.5f, 0.0f}, {0, 36}, {200, 52});
    // The button's first child is its label; an object put before it by the factory would get the
    // LocalizedText instead.
    dialog->buttonText = dialog->accept->gameObject()->transform()->GetChild(0)->gameObject()->AddComponent<LocalizedText>();
    root.AddComponent<screens::UIElementFolowObjects>();
}

}  // namespace

bonuses::UIBonusHex* BonusesUi::BuildBonusHex(GameObject* canvas, bool useUI) {
    // Carries on the column's step of 100: the panel's top is at 60 + 150 = 210, its button
    // centres at 160, 60 and -40, and this one at -140. GameScene finds the object by this name.
    GameObject* root = UiFactory::Element(canvas, "UIBonusHex", {1.0f, 0.5f}, {-64.0f, -140.0f},
                                          {kButtonSize, kButtonSize});
    root->SetActive(false);
    UiFactory::Panel(root, Palette::text, 24.0f);
    auto* button = root->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    UiFactory::Picture(root, "Icon", "iconWild", Palette::buttonText, {0.5f, 0.5f}, {0, 0}, {56, 56});
    Image* badge = UiFactory::Picture(root, "Badge", "circle", kBadge, {1.0f, 1.0f}, {-4, -4}, {36, 36});
    auto* bonusHex = root->AddComponent<bonuses::UIBonusHex>();
    bonusHex->button = button;
    bonusHex->amountLeft =
        UiFactory::Label(badge->gameObject(), "amountLeft", "", 20.0f, {0.5f, 0.5f}, {0, 0}, {36, 36}, Palette::text);
    bonusHex->useUI = useUI;
    bonusHex->hexUIPreviePrefub = Template("HexUIPreview", BuildPreview);
    bonusHex->selectHexRuletPrefub = Template("UIDialogSelectHexRullet", BuildDialog);
    bonusHex->canvasRect = canvas->GetComponent<RectTransform>();
    // Runs while the root is still inactive, so the component wakes with its lists complete.
    FillCandidates(*bonusHex);
    root->SetActive(true);
    return bonusHex;
}

void BonusesUi::BuildChangeModeButton(GameObject* canvas) {
    Button* button = UiFactory::Button(canvas, "ButtonChangeMode", "", {1.0f, 0.0f}, {-80.0f, 40.0f}, {130.0f, 48.0f},
                                       Palette::panelLight);
    GameObject* label = button->gameObject()->transform()->GetChild(0)->gameObject();
    GameObject* owner = button->gameObject();
    // The factory returns a live button, so it is switched off before ButtonChangeMode is added;
    // otherwise that component could wake without its button and text.
    owner->SetActive(false);
    auto* change = owner->AddComponent<bonuses::ButtonChangeMode>();
    change->button = button;
    change->text = label->AddComponent<LocalizedText>();
    owner->SetActive(true);
}

UIBonusesPanel* BonusesUi::BuildPanel(GameObject* canvas) {
    GameObject* column = UiFactory::Element(canvas, "BonusesPanel", {1.0f, 0.5f}, {kColumnX, kColumnY}, {100.0f, kColumnHeight});
    // Created inactive so the panel wakes with its buttons and records filled in.
    column->SetActive(false);
    auto* panel = column->AddComponent<UIBonusesPanel>();
    // The header's heights are given in this order: remove, swap, replace. Centres 100 apart with
    // buttons 84 high leave gaps of 16.
    BuildBonusButton(column, panel, BonusType::RemoveHexFromField, "iconRemove", kButtonY[0]);
    BuildBonusButton(column, panel, BonusType::SwapHexes, "iconSwap", kButtonY[1]);
    BuildBonusButton(column, panel, BonusType::ReplaseTopHex, "iconReplace", kButtonY[2]);
    panel->questions = {BonusType::RemoveHexFromField, BonusType::SwapHexes, BonusType::ReplaseTopHex};
    panel->whatToDoByClicking = {BonusType::RemoveHexFromField, BonusType::SwapHexes};
    // Above the middle of the screen, where the camera keeps the board: the tiles asked about stay in sight.
    panel->UIScreenQuestions = screens::ScreensCatalog::AreYouSure({0.0f, 190.0f});
    panel->UIInstruction = Template("UIInstruction", BuildInstruction);
    panel->dynamicObjectsCanvas = UiFactory::Canvas("BonusDynamicObjectsCanvas", 9)->GetComponent<Canvas>();
    column->SetActive(true);
    return panel;
}

}  // namespace hexmoor::scenes

#include "scenes/TutorialUi.h"

#include <string>

#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "look/TutorialHandPicture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BonusesUi.h"
#include "screens/DisableTopButtonsInTutorial.h"
#include "screens/DisappearingScreenSaver.h"
#include "screens/Tutorial.h"
#include "screens/TutorialGesture.h"
#include "screens/UIBackgroundHideTutorialScreen.h"
#include "screens/UIInstruction.h"
#include "screens/UiFactory.h"

namespace hexmoor::scenes {

using namespace platform;
using content::TutorialScreenData;
using screens::Tutorial;
using screens::TutorialGesture;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

constexpr int kSortingOrder = 20;
constexpr glm::vec4 kDim{0.03f, 0.05f, 0.09f, 0.55f};
constexpr glm::vec4 kVeil{0.03f, 0.05f, 0.09f, 0.30f};
constexpr glm::vec4 kCard{0.08f, 0.11f, 0.17f, 0.94f};
constexpr glm::vec4 kRing{1.0f, 0.86f, 0.35f, 0.95f};
// The ring's corners are rounded like the buttons and cards it goes round.
constexpr float kRingRadius = 16.0f;
constexpr float kRingLine = 4.0f;
constexpr glm::vec2 kCardSize{640.0f, 106.0f};
// A lesson under the top buttons is a low banner across the screen, right of the score and the quest
// rows under it: the tiles above the start tile, where the lessons lay theirs, stay clear of it.
constexpr float kBannerTop = 72.0f, kBannerHeight = 58.0f, kBannerLeft = 225.0f, kBannerRight = 15.0f;
constexpr float kButtonRowHeight = 78.0f;
// A little above the top of the tile in hand's panel, as the board screen lays it out.
constexpr float kHandRowTop = 215.0f;
const char* const kBonusIcons[3] = {"iconRemove", "iconSwap", "iconReplace"};

// The centre of a bonus button, from the middle of the right edge.
glm::vec2 BonusButtonAt(int index) {
    return {BonusesUi::kColumnX, BonusesUi::kColumnY + BonusesUi::kColumnHeight * 0.5f + BonusesUi::kButtonY[index]};
}

RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

GameObject* Sized(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 pivot, glm::vec2 sizeDelta) {
    GameObject* go = UiFactory::Element(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* rect = Rect(go);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta(sizeDelta);
    return go;
}

// Dims the board above the row of the tile in hand, letting every touch through. One piece: edges of
// several half-transparent pieces would show as lines at scaled sizes.
GameObject* BuildVeil(GameObject* screen) {
    GameObject* veil = Sized(screen, "TutorialVeil", {0, 0}, {1, 1}, {0.5f, 1}, {0, -kHandRowTop});
    UiFactory::Panel(veil, kVeil, 0.0f)->raycastTarget = false;
    return veil;
}

// The pictures of the bonus buttons in their places, greyed: the buttons themselves are hidden in the
// tutorial's missions, and a lesson's own button stands over the one it teaches.
GameObject* BuildBonusPictures(GameObject* root) {
    GameObject* pictures = UiFactory::Stretched(root, "bonusButtonsImages");
    pictures->AddComponent<CanvasGroup>()->alpha = 0.45f;
    for (int i = 0; i < 3; ++i) {
        GameObject* button = UiFactory::Element(pictures, std::string("BonusPicture") + kBonusIcons[i], {1.0f, 0.5f},
                                                BonusButtonAt(i), {BonusesUi::kButtonSize, BonusesUi::kButtonSize});
        UiFactory::Panel(button, Palette::button, 24.0f)->raycastTarget = false;
        UiFactory::Panel(UiFactory::Stretched(button, "Face", {4, 4}, {4, 4}), Palette::text, 20.0f)->raycastTarget = false;
        UiFactory::Picture(button, "Icon", kBonusIcons[i], Palette::buttonText, {0.5f, 0.5f}, {0, 0}, {54, 54});
    }
    pictures->SetActive(false);
    return pictures;
}

glm::vec2 CardAnchor(TutorialScreenData::Anchor anchor) {
    switch (anchor) {
        case TutorialScreenData::Anchor::Top: return {0.5f, 1.0f};
        case TutorialScreenData::Anchor::Center: return {0.5f, 0.5f};
        case TutorialScreenData::Anchor::Bottom: return {0.5f, 0.0f};
    }
    return {0.5f, 1.0f};
}

glm::vec2 CardPosition(TutorialScreenData::Anchor anchor) {
    switch (anchor) {
        case TutorialScreenData::Anchor::Top: return {0.0f, -127.0f};  // just under the top buttons
        case TutorialScreenData::Anchor::Center: return {0.0f, 30.0f};
        case TutorialScreenData::Anchor::Bottom: return {0.0f, 300.0f};  // over the tile in hand
    }
    return {0.0f, -127.0f};
}

void BindButton(Button* button, Tutorial* tutorial, TutorialScreenData::Button kind) {
    if (kind == TutorialScreenData::Button::EndTutorialLevel)
        button->onClick.Subscribe(tutorial, &Tutorial::EndTutorialLevel);
    else if (kind == TutorialScreenData::Button::ReplaceTopHexInTutorial)
        button->onClick.Subscribe(tutorial, &Tutorial::ReplaceTopHexInTutorial);
}

GameObject* BuildScreen(GameObject* root, Tutorial* tutorial, const TutorialScreenData& data, size_t index,
                        std::vector<Ref<RectTransform>>& cards) {
    GameObject* screen = UiFactory::Stretched(root, "TutorialScreen" + std::to_string(index));
    const bool withButton = data.button != TutorialScreenData::Button::None;
    const bool modal = withButton || data.tapToContinue;

    GameObject* veil = nullptr;
    if (modal) {
        // Read, then answer: the board waits behind the dimmed background.
        GameObject* background = UiFactory::Stretched(screen, "TutorialBackground");
        UiFactory::Panel(background, kDim, 0.0f);
        if (data.tapToContinue) background->AddComponent<screens::UIBackgroundHideTutorialScreen>();
    } else {
        veil = BuildVeil(screen);
    }

    const bool banner = data.anchor == TutorialScreenData::Anchor::Top && !modal;
    const glm::vec2 size = kCardSize + glm::vec2(0.0f, data.button == TutorialScreenData::Button::EndTutorialLevel
                                                             ? kButtonRowHeight : 0.0f);
    GameObject* card = nullptr;
    if (banner) {
        card = Sized(screen, "TutorialCard", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                     {-(kBannerLeft + kBannerRight), kBannerHeight});
        Rect(card)->SetAnchoredPosition({(kBannerLeft - kBannerRight) * 0.5f, -kBannerTop});
    } else {
        card = UiFactory::Element(screen, "TutorialCard", CardAnchor(data.anchor), CardPosition(data.anchor), size);
    }
    cards.emplace_back(Rect(card));
    UiFactory::Panel(card, kCard, 22.0f)->raycastTarget = false;
    Text* text = UiFactory::Label(card, "TutorialText", "", banner ? 19.0f : 23.0f, {0.5f, 1.0f}, {0.0f, -kCardSize.y * 0.5f},
                                  {size.x - 48.0f, kCardSize.y - 20.0f}, Palette::text, data.phraseKey);
    if (banner) {
        // The whole banner less a margin, at any window width.
        RectTransform* area = Rect(text->gameObject());
        area->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        area->SetPivot({0.5f, 0.5f});
        area->SetSizeDelta({-48.0f, -8.0f});
        area->SetAnchoredPosition({0.0f, 0.0f});
    }
    text->wrap = true;
    card->AddComponent<screens::UIInstruction>()->uiInstructionLocalization = text->gameObject()->GetComponent<LocalizedText>();
    if (data.tapToContinue)
        UiFactory::Label(card, "TutorialTapHint", "", 15.0f, {0.5f, 0.0f}, {0.0f, 12.0f}, {size.x - 48.0f, 20.0f},
                         {0.75f, 0.78f, 0.82f, 1.0f}, "tutorial.tap_to_continue");

    Button* button = nullptr;
    if (data.button == TutorialScreenData::Button::EndTutorialLevel) {
        button = UiFactory::Button(card, "TutorialEndLevel", data.buttonPhraseKey, {0.5f, 0.0f}, {0.0f, 46.0f},
                                   {240.0f, 58.0f}, Palette::accent);
    } else if (data.button == TutorialScreenData::Button::ReplaceTopHexInTutorial) {
        // Over the picture of the replace bonus, which the player learns to press.
        button = UiFactory::Button(screen, "TutorialReplaceTopHex", "", {1.0f, 0.5f}, BonusButtonAt(2),
                                   {BonusesUi::kButtonSize, BonusesUi::kButtonSize}, Palette::text);
        UiFactory::Picture(button->gameObject(), "Icon", "iconReplace", Palette::buttonText, {0.5f, 0.5f}, {0, 0}, {54, 54});
        UiFactory::Label(screen, "TutorialReplaceCaption", "", 22.0f, {1.0f, 0.5f},
                         BonusButtonAt(2) + glm::vec2(-150.0f, 0.0f), {180.0f, 40.0f}, Palette::text,
                         data.buttonPhraseKey)
            ->alignment = Text::Alignment::MiddleRight;
    }
    if (button) BindButton(button, tutorial, data.button);

    // The gesture over everything else on the screen.
    if (!data.tapToContinue) {
        GameObject* ring = TutorialUi::BuildRing(screen);
        GameObject* handObject = UiFactory::Element(screen, "TutorialHand", {0.5f, 0.5f}, {0, 0}, {92, 92},
                                                    {look::TutorialHandPicture::kTipU, 1.0f - look::TutorialHandPicture::kTipV});
        auto* hand = handObject->AddComponent<Image>();
        hand->sprite = "tutorialHand";
        hand->raycastTarget = false;
        auto* gesture = screen->AddComponent<TutorialGesture>();
        gesture->kind = button ? TutorialGesture::Kind::PressButton : TutorialGesture::Kind::LayTile;
        gesture->hand = Rect(handObject);
        gesture->ring = Rect(ring);
        gesture->canvasRect = Rect(root);
        if (button) gesture->button = Rect(button->gameObject());
        if (veil) gesture->veil = veil;
        ring->SetActive(false);
        handObject->SetActive(false);
    }
    screen->SetActive(false);
    return screen;
}

}  // namespace

void TutorialUi::Build() {
    if (Tutorial::HasInstance()) return;
    cards().clear();
    const content::TutorialConfig* config = content::GameContent::Get().tutorial();
    look::TutorialHandPicture::Register();

    GameObject* root = UiFactory::Canvas("Tutorial", kSortingOrder);
    root->SetActive(false);  // wakes with its screens in place
    auto* tutorial = root->AddComponent<Tutorial>();

    GameObject* pictures = BuildBonusPictures(root);
    GameObject* blockBonus = UiFactory::Element(root, "blockBonusButtonPanel", {1.0f, 0.5f},
                                                {BonusesUi::kColumnX, BonusesUi::kColumnY},
                                                {100.0f, BonusesUi::kColumnHeight});
    // Invisible (a clear panel still takes touches): it only keeps the touches off what lies under it.
    UiFactory::Panel(blockBonus, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    blockBonus->SetActive(false);
    // The quit, recentre and settings buttons at the top right.
    GameObject* blockTop = UiFactory::Element(root, "blockTopButtons", {1.0f, 1.0f}, {-240.0f, -40.0f}, {480.0f, 70.0f});
    UiFactory::Panel(blockTop, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    blockTop->SetActive(false);
    tutorial->bonusButtonsImages = pictures;
    tutorial->blockBonusButtonPanel = blockBonus;
    tutorial->blockTopButtons = blockTop;

    if (config) {
        tutorial->screenIndexBeforeMistakeInLevel1 = config->screenIndexBeforeMistakeInLevel1;
        tutorial->screenIndexBeforeMistakeInLevel2_1 = config->screenIndexBeforeMistakeInLevel2_1;
        tutorial->screenIndexBeforeMistakeInLevel2_2 = config->screenIndexBeforeMistakeInLevel2_2;
        tutorial->screenIndexBeforeMistakeInLevel9_1 = config->screenIndexBeforeMistakeInLevel9_1;
        tutorial->screenIndexBeforeMistakeInLevel9_2 = config->screenIndexBeforeMistakeInLevel9_2;
        tutorial->screenIndexFirstPopupLevel2 = config->screenIndexFirstPopupLevel2;
        tutorial->indexFirstLevelWithRiver = config->indexFirstLevelWithRiver;
        tutorial->questTutorial = config->questTutorial;
        tutorial->hexToReplaceBonusButton = config->hexToReplaceBonusButton;
        tutorial->screensData = config->screens;
        for (size_t i = 0; i < config->screens.size(); ++i)
            tutorial->screens.emplace_back(BuildScreen(root, tutorial, config->screens[i], i, cards()));
    }
    root->SetActive(true);
}

GameObject* TutorialUi::BuildRing(GameObject* screen) {
    GameObject* frame = UiFactory::Element(screen, "TutorialRing", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image* line = UiFactory::Panel(frame, kRing, kRingRadius);
    line->outlineWidth = kRingLine;
    line->raycastTarget = false;
    return frame;
}

std::vector<Ref<RectTransform>>& TutorialUi::cards() {
    static std::vector<Ref<RectTransform>> built;
    return built;
}

const std::vector<Ref<RectTransform>>& TutorialUi::Cards() { return cards(); }

void TutorialUi::BuildGameParts(GameObject* hudCanvas, const std::vector<Ref<Image>>& topButtonsImages) {
    GameObject::Create("DisableTopButtonsInTutorial")->AddComponent<screens::DisableTopButtonsInTutorial>()
        ->topButtonsImages = topButtonsImages;

    // The picture a game starts under: the loading screen's, fading out.
    GameObject* saver = UiFactory::Stretched(hudCanvas, "screenSaver");
    UiFactory::Panel(saver, {0.11f, 0.16f, 0.24f, 1.0f}, 0.0f)->raycastTarget = false;
    saver->SetActive(false);
    GameObject::Create("DisappearingScreenSaver")->AddComponent<screens::DisappearingScreenSaver>()->screenSaver = saver;
}

}  // namespace hexmoor::scenes

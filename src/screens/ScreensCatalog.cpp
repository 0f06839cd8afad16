/*
 * Builds the popups in code and connects them to the code that shows them. A builder fills the
 * root of a copy with a dimmed background, a card and a screen component whose fields are set to
 * the new widgets; the public functions wrap these builders as templates. Register puts templates
 * into the screens manager, while BuildGameControls creates the game scene's controllers and gives
 * them templates and one shared popup canvas. The free game summary goes to its controller alone,
 * not to the manager.
 */
#include "screens/ScreensCatalog.h"

#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "services/SkinsData.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiFactory.h"
#include "platform/ui/Canvas.h"
#include "screens/UIScreenPopupMission.h"
#include "screens/CloseGame.h"
#include "screens/MenuSprites.h"
#include "screens/MissionScreens.h"
#include "screens/FinishScreen.h"
#include "screens/FreeGameEnd.h"
#include "screens/UIScreenFreeGameSummary.h"
#include "screens/UIBackgroundShowMainMenu.h"
#include "screens/UITopButtonsStatusController.h"
#include "screens/UIScreenAreYouSure.h"
#include "screens/UIScreenFreeGamePopup.h"
#include "screens/UIScreenMainMenu.h"
#include "screens/UIScreenLosePopup.h"
#include "screens/UIScreenVictoryPopup.h"
#include "screens/UISingletonScreensManager.h"
#include "input/CameraInputLock.h"

namespace hexmoor::screens {

using platform::GameObject;

using Palette = screens::UiFactory::Palette;

namespace {

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.55f};
constexpr glm::vec4 kQuiet{0.80f, 0.82f, 0.86f, 1.0f};

// The copy covers its canvas; a dimmed backdrop takes every tap so that nothing behind the popup
// reacts while it is up.
void Backdrop(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->Stretch({0, 0}, {0, 0});
    UiFactory::Panel(&root, kShade, 0.0f);
    // The lock sits on the root, so it lives exactly as long as the popup's copy.
    root.AddComponent<input::CameraInputLock>();
}

// A rounded card in the middle of the screen with a title at the top.
GameObject* Card(GameObject& root, glm::vec2 size, const std::string& titleKey, glm::vec4 titleColor = Palette::text) {
    // The card is returned so that builders can add their own widgets, placed relative to its
    // edges; it starts centred, and BuildFreeGamePopup moves it afterwards.
    GameObject* card = UiFactory::Element(&root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    UiFactory::Panel(card, Palette::panel, 24.0f);
    UiFactory::Label(card, "Title", "", 40.0f, {0.5f, 1.0f}, {0, -52}, {size.x - 40.0f, 60}, titleColor, titleKey);
    return card;
}

// The place of the card comes from whoever asked for the template, so the same question can appear
// in different spots. The question text is left empty here: the screen gets the phrase link and
// its key is set later, as MenuEscapeKey does through SetQuestionKey.
void BuildAreYouSure(GameObject& root, glm::vec2 cardPosition, glm::vec2 cardAnchor) {
    Backdrop(root);
    // The card is built at its greatest width, and the text is narrower by a margin on both sides.
    // The screen receives the card's transform as well as the text.
    GameObject* card = UiFactory::Element(&root, "Card", cardAnchor, cardPosition,
                                          {UIScreenAreYouSure::kMaxCardWidth, 220});
    UiFactory::Panel(card, Palette::panel, 24.0f);
    auto* screen = root.AddComponent<UIScreenAreYouSure>();
    screen->card = card->GetComponent<platform::RectTransform>();
    platform::Text* question = UiFactory::Label(card, "questionText", "", 24.0f, {0.5f, 1.0f}, {0, -66},
                                                {UIScreenAreYouSure::kMaxCardWidth - 2 * UIScreenAreYouSure::kTextMargin, 80},
                                                Palette::text);
    question->wrap = true;
    screen->questionText = question;
    screen->questionTextLocalization = question->gameObject()->AddComponent<platform::LocalizedText>();
    // Centres at -110 and 110 with a width of 190 leave a gap of 30 between the two answers.
    screen->yesButton = UiFactory::Button(card, "yesButton", "AnswerYes", {0.5f, 0.0f}, {-110, 56}, {190, 64});
    screen->noButton =
        UiFactory::Button(card, "noButton", "AnswerNo", {0.5f, 0.0f}, {110, 56}, {190, 64}, Palette::accent);
}

void BuildLosePopup(GameObject& root) {
    Backdrop(root);
    // The group is on the root, so it covers the backdrop together with the card.
    auto* group = root.AddComponent<platform::CanvasGroup>();
    GameObject* card = Card(root, {640, 270}, "LoseTitle", Palette::button);
    UiFactory::Label(card, "Message", "", 22.0f, {0.5f, 1.0f}, {0, -118}, {600, 60}, kQuiet, "LoseMessage");
    auto* screen = root.AddComponent<UIScreenLosePopup>();
    screen->canvasGroup = group;
    // Two buttons of 210 centred at -125 and 125 leave 40 between them.
    screen->menu = UiFactory::Button(card, "menu", "PopupMenu", {0.5f, 0.0f}, {-125, 62}, {210, 64}, Palette::accent);
    screen->replay = UiFactory::Button(card, "replay", "PopupReplay", {0.5f, 0.0f}, {125, 62}, {210, 64});
}

void BuildVictoryPopup(GameObject& root) {
    Backdrop(root);
    auto* group = root.AddComponent<platform::CanvasGroup>();
    GameObject* card = Card(root, {640, 270}, "VictoryTitle", Palette::button);
    UiFactory::Label(card, "Message", "", 22.0f, {0.5f, 1.0f}, {0, -118}, {600, 60}, kQuiet, "VictoryMessage");
    auto* screen = root.AddComponent<UIScreenVictoryPopup>();
    screen->canvasGroup = group;
    // Three buttons here, so they are narrower than in the lose popup: 180 wide in steps of 205,
    // they span -295 to 295 on a card that reaches from -320 to 320.
    screen->menu = UiFactory::Button(card, "menu", "PopupMenu", {0.5f, 0.0f}, {-205, 62}, {180, 64}, Palette::accent);
    screen->replay =
        UiFactory::Button(card, "replay", "PopupReplay", {0.5f, 0.0f}, {0, 62}, {180, 64}, Palette::accent);
    screen->next = UiFactory::Button(card, "next", "PopupNextMission", {0.5f, 0.0f}, {205, 62}, {180, 64});

    // Over the card, hidden until a season skin is unlocked by this victory.
    GameObject* skin = UiFactory::Element(&root, "openSkinPanel", {0.5f, 0.5f}, {0, 0}, {520, 420});
    // A child of the root rather than of the card, as it is taller than the card: 420 against 270.
    UiFactory::Panel(skin, Palette::panelLight, 24.0f);
    UiFactory::Label(skin, "Title", "", 34.0f, {0.5f, 1.0f}, {0, -46}, {480, 50}, Palette::darkText, "SkinUnlockedTitle");
    GameObject* picture = UiFactory::Element(skin, "skinImage", {0.5f, 0.5f}, {0, 20}, {300, 180});
    screen->skinImage = UiFactory::Panel(picture, {1, 1, 1, 1}, 16.0f);
    // The unlocking missions, keys and pictures are the skin list's (skins 1 and 2).
    if (content::GameContent::loaded()) {
        // The skin fields are filled only from loaded content. Without it, or when the list lacks
        // one of the two skins, the fields concerned keep the defaults of UIScreenVictoryPopup.
        const content::ContentDatabase& db = content::GameContent::Get();
        screen->skinsData = db.skins();
        // The lookup result is tested before use, so one missing skin does not stop the other from
        // being filled in.
        if (const services::SkinsPhotoPanel* autumn = db.skins() ? db.skins()->GetSkinsPhotoPanel(1) : nullptr) {
            screen->levelIndexOpenAutumn = autumn->unlockMissionIndex;
            screen->autumnKey = autumn->key;
            screen->autumnSprite = autumn->spriteSkin;
        }
        if (const services::SkinsPhotoPanel* winter = db.skins() ? db.skins()->GetSkinsPhotoPanel(2) : nullptr) {
            screen->levelIndexOpenWinter = winter->unlockMissionIndex;
            screen->winterKey = winter->key;
            screen->winterSprite = winter->spriteSkin;
        }
    }
    screen->close = UiFactory::Button(skin, "close", "SkinClose", {0.5f, 0.0f}, {-120, 56}, {200, 60}, kQuiet);
    // Apply and close share one line with 40 between them; both belong to the skin panel, so they
    // are hidden along with it.
    screen->apply = UiFactory::Button(skin, "apply", "SkinApply", {0.5f, 0.0f}, {120, 56}, {200, 60});
    skin->SetActive(false);
    screen->openSkinPanel = skin;
}

void BuildFreeGamePopup(GameObject& root) {
    // The dimmed background is a sibling of the card, so that only taps beside the card close it.
    root.AddComponent<platform::RectTransform>()->Stretch({0, 0}, {0, 0});
    GameObject* background = UiFactory::Stretched(&root, "Background");
    UiFactory::Panel(background, kShade, 0.0f);
    background->AddComponent<UIBackgroundShowMainMenu>();
    // Opened from the main menu: over its card, covering it.
    const glm::vec2 size = UIScreenMainMenu::cardSize;
    GameObject* card = Card(root, size, "FreeGameTitle");
    // Card centres its result on the screen; this moves it onto the main menu's card, whose size
    // it already has. The figures are read from UIScreenMainMenu, so the two stay aligned when
    // that card changes.
    card->GetComponent<platform::RectTransform>()->Place(UIScreenMainMenu::cardAnchor, UIScreenMainMenu::cardPosition, size);
    auto* screen = root.AddComponent<UIScreenFreeGamePopup>();
    // Both buttons hang from the top edge: 64 high and centred at 190 and 276 below it, they leave
    // a gap of 22.
    screen->continueGame =
        UiFactory::Button(card, "continueGame", "FreeGameContinue", {0.5f, 1.0f}, {0, -190}, {340, 64});
    screen->newGame =
        UiFactory::Button(card, "newGame", "FreeGameNew", {0.5f, 1.0f}, {0, -276}, {340, 64}, Palette::accent);
}

// Centred in its card, from the top: the title, the score, the quests, the longest chains in two
// columns (one alone on the last line in the middle), then the three ways on.
void BuildFreeGameSummary(GameObject& root) {
    Backdrop(root);
    // The number of columns is also built into i % 2 and i / 2 in the loop below, so a change to
    // kColumns needs a change there too.
    constexpr float kWidth = 640, kRowHeight = 40, kColumns = 2;  // rows fill left to right
    constexpr size_t kRows = UIScreenFreeGameSummary::MAX_CHAIN_ROWS;
    GameObject* card = Card(root, {kWidth, 560}, "SummaryTitle");
    auto* screen = root.AddComponent<UIScreenFreeGameSummary>();
    // The card grows by a line of chains at a time: 282 above the first, the buttons 110 below the last.
    screen->card = card->GetComponent<platform::RectTransform>();
    // Must agree with the layout below: 282 is the offset at which the first line of chains is
    // placed, and rowHeight is the step from one line to the next.
    screen->cardHeightAroundRows = 282 + 110;
    screen->rowHeight = kRowHeight;
    UiFactory::Label(card, "ScoreCaption", "", 20.0f, {0.5f, 1.0f}, {0, -106}, {kWidth - 40, 28}, kQuiet, "SummaryScore");
    screen->scoreText = UiFactory::Label(card, "summaryScore", "0", 44.0f, {0.5f, 1.0f}, {0, -146}, {kWidth - 40, 52},
                                         Palette::button);
    platform::Text* quests =
        UiFactory::Label(card, "summaryQuests", "", 22.0f, {0.5f, 1.0f}, {0, -198}, {kWidth - 40, 32}, Palette::text);
    // The link is added by hand instead of passing the key to Label, since the screen needs to
    // hold it.
    screen->questsText = quests->gameObject()->AddComponent<platform::LocalizedText>();
    screen->questsText->SetKey("SummaryQuests");
    UiFactory::Label(card, "ChainsCaption", "", 20.0f, {0.5f, 1.0f}, {0, -240}, {kWidth - 40, 28}, kQuiet, "SummaryChains");
    // Takes nearly the same place as the first line of chains, -280 against -282, so it and the
    // rows would overlap if shown together. The rows start hidden and this text does not.
    platform::Text* none =
        UiFactory::Label(card, "summaryNoChains", "", 20.0f, {0.5f, 1.0f}, {0, -280}, {kWidth - 40, 28}, Palette::text);
    screen->noChainsText = none->gameObject()->AddComponent<platform::LocalizedText>();
    screen->noChainsText->SetKey("SummaryNoChains");
    // The card less 40 at either side, shared by the columns: (640 - 80) / 2 = 280.
    const float columnWidth = (kWidth - 80) / kColumns;
    // Builds the greatest number of rows up front; the screen then has a fixed set to fill and
    // show.
    for (size_t i = 0; i < kRows; ++i) {
        const size_t column = i % 2, line = i / 2;
        // The centre of the column measured from the middle of the card: -280 + 280 * 0.5 = -140
        // for the left one and 140 for the right one.
        const float x = -((kWidth - 80) / 2) + columnWidth * (static_cast<float>(column) + 0.5f);
        GameObject* row = UiFactory::Element(card, "summaryChain" + std::to_string(i), {0.5f, 1.0f},
                                             {x, -282 - kRowHeight * static_cast<float>(line)}, {columnWidth - 16, kRowHeight - 6});
        UiFactory::Panel(row, Palette::panelLight, 12.0f)->raycastTarget = false;
        UIScreenFreeGameSummary::ChainRow chainRow;
        chainRow.row = row;
        // Kept apart from the row's transform, because a row alone on the last line is moved to
        // the middle and its own position then no longer tells its column.
        chainRow.columnX = x;
        chainRow.mark = UiFactory::Element(row, "Mark", {0.0f, 0.5f}, {20, 0}, {20, 20});
        UiFactory::Panel(chainRow.mark, Palette::accent, 10.0f)->raycastTarget = false;
        // The name is 170 wide and centred at 125, so it starts at 40, just right of the mark that
        // ends at 30.
        platform::Text* name =
            UiFactory::Label(row, "Kind", "", 20.0f, {0.0f, 0.5f}, {40 + (columnWidth - 110) / 2, 0}, {columnWidth - 110, 30},
                             Palette::darkText);
        name->alignment = platform::Text::Alignment::MiddleLeft;
        chainRow.name = name->gameObject()->AddComponent<platform::LocalizedText>();
        chainRow.tiles = UiFactory::Label(row, "Tiles", "", 22.0f, {1.0f, 0.5f}, {-34, 0}, {52, 30}, Palette::darkText);
        row->SetActive(false);
        screen->chainRows.push_back(chainRow);
    }
    // The three ways on are 190 wide in steps of 205, leaving gaps of 15.
    screen->backToBoard =
        UiFactory::Button(card, "backToBoard", "SummaryBackToBoard", {0.5f, 0.0f}, {-205, 56}, {190, 64}, kQuiet);
    screen->menu = UiFactory::Button(card, "menu", "PopupMenu", {0.5f, 0.0f}, {0, 56}, {190, 64}, kQuiet);
    screen->newGame = UiFactory::Button(card, "newGame", "FreeGameNew", {0.5f, 0.0f}, {205, 56}, {190, 64}, Palette::accent);
}

}  // namespace

platform::Template ScreensCatalog::FreeGameSummary() { return {"UIScreenFreeGameSummary", BuildFreeGameSummary}; }

// The builder runs after this call has returned, so the lambda keeps the position and anchor by
// value.
platform::Template ScreensCatalog::AreYouSure(glm::vec2 cardPosition, glm::vec2 cardAnchor) {
    // The template's name differs from the component it carries, UIScreenAreYouSure; a search by
    // name has to use this one.
    return {"UIScreenQuestions",
            [cardPosition, cardAnchor](GameObject& root) { BuildAreYouSure(root, cardPosition, cardAnchor); }};
}
platform::Template ScreensCatalog::VictoryPopup() { return {"UIScreenVictoryPopup", BuildVictoryPopup}; }
platform::Template ScreensCatalog::LosePopup() { return {"UIScreenLosePopup", BuildLosePopup}; }
platform::Template ScreensCatalog::FreeGamePopup() { return {"UIScreenFreeGamePopup", BuildFreeGamePopup}; }

// Creates live objects at once, so it needs the scene's screenGameUI and adds another set if
// called again. The popups themselves are not built yet: the controllers hold templates. The
// returned canvas is the one the three controllers share.
GameObject* ScreensCatalog::BuildGameControls(GameObject* screenGameUI) {
    GameObject* popups = UiFactory::Canvas("DynamicObjectsCanvas", 10);
    auto* popupCanvas = popups->GetComponent<platform::Canvas>();

    // In the tone of the settings and recentre buttons beside it: a grey one read as switched off.
    platform::Button* quit = UiFactory::Button(screenGameUI, "closeGameButton", "QuitGame", {1.0f, 1.0f},
                                               {-80.0f, -40.0f}, {130.0f, 52.0f}, Palette::panelLight);
    // The button and its image are added together, so the two lists stay equal in length with
    // matching positions.
    auto* top = screenGameUI->AddComponent<UITopButtonsStatusController>();
    top->topButtons.emplace_back(quit);
    top->topButtonsImages.emplace_back(quit->GetComponent<platform::Image>());

    auto* closeGame = GameObject::Create("CloseGame")->AddComponent<CloseGame>();
    closeGame->closeGameButton = quit;
    closeGame->screenGameUI = screenGameUI;
    // The defaults for position and anchor apply here, as in Register.
    closeGame->UIScreenQuestions = AreYouSure();
    closeGame->dynamicObjectsCanvas = popupCanvas;

    auto* finish = GameObject::Create("FinishScreen")->AddComponent<FinishScreen>();
    finish->screenVictoryPopup = VictoryPopup();
    finish->screenLosePopup = LosePopup();
    finish->dynamicObjectsCanvas = popupCanvas;

    auto* end = GameObject::Create("FreeGameEnd")->AddComponent<FreeGameEnd>();
    end->summaryTemplate = FreeGameSummary();
    end->dynamicObjectsCanvas = popupCanvas;
    return popups;
}

void ScreensCatalog::Register() {
    auto* manager = UISingletonScreensManager::EnsureCreated();
    // Emptying the list first lets this run again without leaving old entries behind; entries
    // added by other code are dropped as well.
    manager->screens.clear();
    manager->Register<UIScreenFreeGamePopup>(FreeGamePopup());
    manager->Register<UIScreenVictoryPopup>(VictoryPopup());
    manager->Register<UIScreenLosePopup>(LosePopup());
    manager->Register<UIScreenAreYouSure>(AreYouSure());
    manager->Register<screens::UIScreenPopupMission>(MissionScreens::PopupMission());
    // The painted pictures are registered along with the popups, so one call prepares both.
    MenuSprites::Register();
}

}  // namespace hexmoor::screens

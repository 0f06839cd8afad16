/*
 * Builds the menu's settings and skins pages and the board screen's settings panel in code. Each
 * builder creates elements under the canvas it is given, adds the component that will run them and
 * fills that component's fields with the buttons, labels and images just made. The two menu pages
 * come back inactive, so they wake only once opened, with their fields set; the board screen's
 * panel is not switched off here. The sound switches of both settings panels come from one helper
 * and so carry the same names and mixer parameters. The skins page also passes its picture
 * rectangles to SkinPreviews, whose cameras draw behind holes in the page's veil.
 */
#include "scenes/MenuPages.h"

#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/UIFadeIn.h"
#include "screens/ScreensCatalog.h"
#include "screens/UIBackgroundHideSettingInGame.h"
#include "screens/UIButtonSettingInGame.h"
#include "screens/UIScreenGameSetings.h"
#include "screens/UIScreenSettingsDeck.h"
#include "screens/UiFactory.h"
#include "scenes/SkinPreviews.h"
#include "services/SkinSelector.h"
#include "services/SkinsData.h"
#include "platform/ui/LocalizedText.h"
#include "services/sound/OnOffSounds.h"
#include "services/sound/SoundsAndMusicController.h"
#include "input/CameraInputLock.h"

namespace hexmoor::scenes {

using namespace platform;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

// Translucent, so what lies behind the settings page and the board screen's panel still shows
// through at 30 percent.
constexpr glm::vec4 kVeil{0.05f, 0.07f, 0.11f, 0.7f};
// The seasons page is veiled in pieces round its pictures: opaque, so that where two pieces meet no
// darker seam shows (the tone of the other pages' veil over the menu).
constexpr glm::vec4 kSolidVeil{0.17f, 0.21f, 0.28f, 1.0f};
// The seasons' pictures have rounded corners like the page's cards and buttons.
constexpr float kPictureRadius = 14.0f;
// How far the frame stands out round the chosen picture. It is also added to the picture's radius,
// 14 + 8 = 22, so that the frame's outer corner runs parallel to the picture's.
constexpr float kFrameLine = 8.0f;
// Grey for the off state of a sound switch, against the accent colour of the on state.
constexpr glm::vec4 kOff{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kCard{0.10f, 0.14f, 0.20f, 1.0f};

// The common start of a full-screen page. The caller fills the page and leaves it inactive; the
// veil sits on the page object itself, so whatever is added as a child comes over it.
GameObject* Page(GameObject* canvas, const char* name) {
    GameObject* page = UiFactory::Stretched(canvas, name);
    // Hidden while it is built: the page wakes with its buttons in place.
    page->SetActive(false);
    page->AddComponent<screens::UIFadeIn>();
    UiFactory::Panel(page, kVeil, 0.0f);
    return page;
}

// Places a row's caption by the card's top left corner: `y` is negative and grows downwards, and a
// width of 280 centred on 170 starts 30 from the card's left edge. The text is left empty because
// the phrase key supplies it.
Text* RowLabel(GameObject* card, const std::string& name, const char* phrase, float y) {
    Text* label = UiFactory::Label(card, name, "", 24.0f, {0.0f, 1.0f}, {170, y}, {280, 50}, Palette::text, phrase);
    label->alignment = Text::Alignment::MiddleLeft;
    return label;
}

// An on/off switch for a sound group: its object's name decides its stored key.
void SoundSwitch(GameObject* card, const char* objectName, const char* parameter, float y) {
    // Hung from the card's right edge: a width of 200 centred on -124 ends 24 from that edge, in
    // line with the right-hand buttons of the settings page (-99 + 75 = -24).
    GameObject* go = UiFactory::Element(card, objectName, {1.0f, 1.0f}, {-124, y}, {200, 50});
    UiFactory::Panel(go, {0, 0, 0, 0.25f}, 25.0f);
    go->AddComponent<Toggle>();
    auto* sounds = go->AddComponent<services::OnOffSounds>();
    // Makes one state of the switch and stores its image and text straight into the component's
    // fields through the two references. Both states fill the whole switch, one over the other, so
    // they are told apart by which is shown, not by where they stand.
    auto pill = [&](const char* name, glm::vec4 color, const char* phrase, Ref<Image>& image, Ref<Text>& text) {
        GameObject* part = UiFactory::Stretched(go, name);
        image = UiFactory::Panel(part, color, 25.0f);
        // The press has to reach the switch behind, whose object carries the Toggle; a state's
        // image that caught the pointer would stand in its way.
        image->raycastTarget = false;
        text = UiFactory::Label(part, std::string(name) + "Text", "", 22.0f, {0.5f, 0.5f}, {0, 0}, {200, 50},
                                Palette::buttonText, phrase);
    };
    pill("onButton", Palette::accent, "SettingsOn", sounds->onButton, sounds->onText);
    pill("offButton", kOff, "SettingsOff", sounds->offButton, sounds->offText);
    sounds->exposetName = {parameter};
    // With no sound controller present the switch is still built, but its mixer is not set here.
    if (auto* controller = services::SoundsAndMusicController::Current()) sounds->audioMixer = controller->audioMixer;
}

// The music and effects rows of a card, from `top` downwards.
void SoundRows(GameObject* card, float top) {
    // Rows stand 90 apart: a `top` of -120 puts music at -120 and effects at -210, and -240 gives
    // -240 and -330, which fits the spacing of the other rows on the settings page.
    RowLabel(card, "MusicLabel", "SettingsMusic", top);
    // The object name must stay the controller's constant, since the stored key hangs on it; a
    // name typed here by hand could part this switch from its saved state.
    SoundSwitch(card, services::SoundsAndMusicController::MUSIC_TOGGLE_NAME,
                services::SoundsAndMusicController::BACKGROUND_VOLUME, top);
    RowLabel(card, "SoundLabel", "SettingsSound", top - 90);
    SoundSwitch(card, services::SoundsAndMusicController::SOUND_TOGGLE_NAME, services::SoundsAndMusicController::SFX_VOLUME,
                top - 90);
}

}  // namespace

// `x` is the button's offset from the canvas's right edge, so it is normally negative. The panel
// is created after the button and therefore lies over it while open.
GameObject* MenuPages::BuildInGameSettings(GameObject* canvas, float x) {
    platform::Button* button = UiFactory::Button(canvas, "buttonSettings", "MenuSettings", {1.0f, 1.0f}, {x, -40.0f},
                                                 {150.0f, 52.0f}, Palette::panelLight);
    GameObject* panel = UiFactory::Stretched(canvas, "gameSetting");
    panel->AddComponent<screens::UIFadeIn>();
    panel->AddComponent<input::CameraInputLock>();
    // Made before the card so that it lies beneath it: a tap on the card meets the card's own
    // panel, and a tap anywhere else meets this background, which holds the panel it has to close.
    GameObject* background = UiFactory::Stretched(panel, "gameSettingBackground");
    UiFactory::Panel(background, kVeil, 0.0f);
    background->AddComponent<screens::UIBackgroundHideSettingInGame>()->settingPanel = panel;
    GameObject* card = UiFactory::Element(panel, "SettingsCard", {0.5f, 0.5f}, {0, 0}, {600, 330});
    UiFactory::Panel(card, kCard, 24.0f);
    UiFactory::Label(card, "PageTitle", "", 32.0f, {0.5f, 1.0f}, {0, -44}, {560, 48}, Palette::text, "MenuSettings");
    SoundRows(card, -120);
    UiFactory::Label(card, "gameSettingHint", "", 18.0f, {0.5f, 0.0f}, {0, 30}, {560, 30}, Palette::text,
                     "SettingsTapOutside");
    // The button is switched off while its component is added and filled. On an active object the
    // component would wake as soon as it was added, with neither the panel nor the button set.
    button->gameObject()->SetActive(false);
    auto* settings = button->gameObject()->AddComponent<screens::UIButtonSettingInGame>();
    settings->gameSetting = panel;
    settings->settingButton = button;
    button->gameObject()->SetActive(true);
    return panel;
}

Button* MenuPages::Bar(GameObject* page, const char* titleKey) {
    // The element is first made with a single anchor point, then stretched below. With anchors at
    // both top corners a width delta of 0 means exactly the page's width, while the height stays a
    // fixed 76.
    GameObject* bar = UiFactory::Element(page, "PageBar", {0.5f, 1.0f}, {0, 0}, {0, 76}, {0.5f, 1.0f});
    auto* rect = bar->GetComponent<RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 76.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The bar is only a backdrop and lets the pointer through.
    UiFactory::Panel(bar, Palette::panel, 0.0f)->raycastTarget = false;
    UiFactory::Label(bar, "PageTitle", "", 34.0f, {0.5f, 0.5f}, {0, 0}, {600, 50}, Palette::text, titleKey);
    // A child of the page, not of the bar, and made after it so that it lies on top. Its centre at
    // -38 is half of the bar's 76, which centres it in height. The caller must store the returned
    // button in its screen component.
    return UiFactory::Button(page, "back", "MenuBack", {0.0f, 1.0f}, {92, -38}, {150, 52}, Palette::panelLight);
}

// The screen component is added early and filled bit by bit, which works because the page stays
// inactive throughout. A new control needs its field set here before the page is first opened.
GameObject* MenuPages::BuildSettings(GameObject* canvas, const char* mainMenuKey) {
    GameObject* page = Page(canvas, "Settings");
    auto* screen = page->AddComponent<screens::UIScreenGameSetings>();
    screen->mainMenuKey = mainMenuKey;
    screen->back = Bar(page, "MenuSettings");
    screen->questionTemplate = screens::ScreensCatalog::AreYouSure();

    // Rows run down from the card's top at -60, -150, -240, -330 and -420. The reset button is
    // measured from the bottom instead: 560 - 56 puts its centre 504 below the top, clear of the
    // last row. Another row needs a taller card.
    GameObject* card = UiFactory::Element(page, "SettingsCard", {0.5f, 0.5f}, {0, -30}, {680, 560});
    UiFactory::Panel(card, kCard, 24.0f);
    RowLabel(card, "LanguageLabel", "SettingsLanguage", -60);
    // The paired buttons of a row are 150 wide and centred at -257 and -99 from the right edge,
    // which leaves 8 between them and 24 beside the right one. The language buttons get no phrase
    // key, as their captions are set directly below.
    screen->languageEnglish = UiFactory::Button(card, "languageEnglish", "", {1.0f, 1.0f}, {-257, -60}, {150, 50});
    screen->languageRussian = UiFactory::Button(card, "languageRussian", "", {1.0f, 1.0f}, {-99, -60}, {150, 50});
    // Each language is named in its own words, so it can be found whatever the current one.
    screen->languageEnglish->gameObject()->GetComponentInChildren<Text>(true)->text = "English";
    screen->languageRussian->gameObject()->GetComponentInChildren<Text>(true)->text = "Русский";
    RowLabel(card, "WindowLabel", "SettingsWindow", -150);
    screen->windowed = UiFactory::Button(card, "windowed", "SettingsWindowed", {1.0f, 1.0f}, {-257, -150}, {150, 50});
    screen->fullScreen = UiFactory::Button(card, "fullScreen", "SettingsFullScreen", {1.0f, 1.0f}, {-99, -150}, {150, 50});
    SoundRows(card, -240);
    RowLabel(card, "InterstitialsLabel", "SettingsInterstitials", -420);
    screen->interstitialsOn = UiFactory::Button(card, "interstitialsOn", "SettingsOn", {1.0f, 1.0f}, {-257, -420}, {150, 50});
    screen->interstitialsOff = UiFactory::Button(card, "interstitialsOff", "SettingsOff", {1.0f, 1.0f}, {-99, -420}, {150, 50});
    screen->resetProgress = UiFactory::Button(card, "resetProgress", "SettingsResetProgress", {0.5f, 0.0f}, {0, 56},
                                              {320, 58}, {0.86f, 0.42f, 0.36f, 1.0f});
    return page;
}

// Lays the skins out in a centred row with a picture and a name each, then builds the info card
// and its selector, and the live previews last. Without skins data the count is 0: the veil, bar
// and info card are still made, but no pictures, dots or previews.
GameObject* MenuPages::BuildSkins(GameObject* canvas, const char* mainMenuKey) {
    // Built by hand rather than by Page(): the skins' live pictures are drawn beneath the interface,
    // so the veil leaves holes where they stand.
    GameObject* page = UiFactory::Stretched(canvas, "SkinsDeck");
    page->SetActive(false);
    page->AddComponent<screens::UIFadeIn>();
    // Measured from the canvas's middle: a picture spans 112 + 98 = 210 down to 112 - 98 = 14, and
    // the outermost edges lie at 300 + 125 = 425 either side. The veil's holes are therefore cut
    // for a row of three pictures; a different number of skins needs different pieces.
    constexpr float kPictureY = 112.0f, kPictureW = 250.0f, kPictureH = 196.0f, kStep = 300.0f;
    const float top = kPictureY + kPictureH * 0.5f, bottom = kPictureY - kPictureH * 0.5f;
    const float outer = kStep + kPictureW * 0.5f;
    // The placement given to Element is a mere placeholder, replaced at once by the anchors, pivot
    // and size. Along an axis where the two anchors differ, `size` is added to the span between
    // them, so a negative value shortens the piece.
    auto veil = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        GameObject* piece = UiFactory::Element(page, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* rect = piece->GetComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        UiFactory::Panel(piece, kSolidVeil, 0.0f);
    };
    // The pieces reach a hair into the pictures and into one another: a hair of overlap hides better
    // than a hair of gap at scaled sizes, where a picture's pixels need not meet the veil's.
    constexpr float kHair = 1.0f;
    // Covers the upper half less 209, hung from the top edge, so it ends 209 above the middle: 1
    // inside the pictures' top at 210, whatever the canvas's height.
    veil("VeilTop", {0, 0.5f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, -top + kHair});
    // The lower half plus 15, standing on the bottom edge, so it ends 1 inside the pictures'
    // bottom at 14.
    veil("VeilBottom", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, bottom + kHair});
    // 199 high about the pictures' centre, from 12.5 to 211.5, so the side pieces run 2.5 under or
    // over the top and bottom ones.
    const float side = kPictureH + 3.0f;
    // Starts at the canvas's left edge and stops 424 left of the middle, 1 inside the outer
    // picture; the right piece mirrors it. Both follow the canvas's width.
    veil("VeilLeft", {0, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, kPictureY}, {-outer + kHair, side});
    veil("VeilRight", {0.5f, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, kPictureY}, {-outer + kHair, side});
    // The gaps are centred at -150 and 150, halfway between neighbouring pictures, and are 300 -
    // 250 + 2 = 52 wide.
    for (float x : {-kStep * 0.5f, kStep * 0.5f})
        veil("VeilGap", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, kPictureY}, {kStep - kPictureW + 2.0f * kHair, side});

    auto* screen = page->AddComponent<screens::UIScreenSettingsDeck>();
    screen->mainMenuKey = mainMenuKey;
    // Made after the veil, because later siblings lie over earlier ones and the top piece would
    // otherwise cover the bar.
    screen->back = Bar(page, "MenuSkins");
    services::SkinsData* skins = content::GameContent::Get().skins();
    const int count = skins ? skins->SkinsPhotoPanelCount() : 0;

    page->AddComponent<services::SkinSelector>();
    auto* selector = page->GetComponent<services::SkinSelector>();
    selector->skinsData = skins;
    std::vector<RectTransform*> pictures;
    // `pictures`, the selector's previews and the screen's deck buttons are filled in step, so one
    // index means the same skin in each of them. Skipping a skin here would shift the rest.
    for (int i = 0; i < count; ++i) {
        const services::SkinsPhotoPanel& skin = *skins->GetSkinsPhotoPanel(i);
        // Centres the row whatever the count: three skins give -300, 0 and 300.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * kStep;
        // The picture is not pressed: the selector's arrows page through the skins.
        platform::Button* card = UiFactory::Button(page, "skin" + std::to_string(i), "", {0.5f, 0.5f}, {x, kPictureY},
                                                   {kPictureW, kPictureH}, {0, 0, 0, 0});
        card->interactable = false;
        card->GetComponent<Image>()->raycastTarget = false;
        // The live picture is drawn square, beneath the interface: its corners in the veil's tone round
        // it, as the frame round the chosen one is.
        Image* corners = UiFactory::Panel(UiFactory::Stretched(card->gameObject(), "PictureCorners"), kSolidVeil, kPictureRadius);
        corners->cornersOnly = true;
        corners->raycastTarget = false;
        pictures.push_back(card->GetComponent<RectTransform>());
        selector->previews.emplace_back(pictures.back());
        screen->decksSkins.emplace_back(card);
        Text* name = UiFactory::Label(page, "SkinName" + std::to_string(i), "", 24.0f, {0.5f, 0.5f}, {x, bottom - 24},
                                      {kPictureW, 36}, Palette::text, skin.localizationID);
        name->raycastTarget = false;
    }
    GameObject* frame = UiFactory::Element(page, "previewSkinImage", {0.5f, 0.5f}, {0, kPictureY}, {kPictureW, kPictureH});
    // Round the chosen picture (the selector makes it the picture's size and kFrameLine more all
    // round); its inner edge lies a little over the picture's rounded one, which it hides.
    selector->previewSkinImage = UiFactory::Panel(frame, Palette::accent, kPictureRadius + kFrameLine);
    // 8 + 1.5 = 9.5 thick, so the line covers the 8 outside the picture and reaches 1.5 over its
    // edge.
    selector->previewSkinImage->outlineWidth = kFrameLine + 1.5f;
    selector->previewSkinImage->raycastTarget = false;

    // The chosen skin: its title with the lock, how to unlock it or the button that installs it.
    GameObject* info = UiFactory::Element(page, "SkinInfo", {0.5f, 0.5f}, {0, -172}, {660, 236});
    UiFactory::Panel(info, kCard, 24.0f);
    Text* title = UiFactory::Label(info, "titleLocalization", "", 34.0f, {0.5f, 1.0f}, {20, -42}, {360, 50}, Palette::text);
    // The label is made without a phrase key, since its phrase changes with the skin on view; the
    // selector gets the LocalizedText to set it through.
    selector->titleLocalization = title->gameObject()->AddComponent<LocalizedText>();
    GameObject* lock = UiFactory::Element(info, "openClosedSkinImage", {0.5f, 1.0f}, {-150, -42}, {44, 44});
    selector->openClosedSkinImage = UiFactory::Panel(lock, {1, 1, 1, 1}, 0.0f);
    selector->openClosedSkinImage->raycastTarget = false;
    selector->openSkin = "skinOpen";
    selector->closeSkin = "skinLocked";
    // The unlock hint, the select button and the installed mark share one spot at (0, -14), so
    // they are meant to be shown one at a time. The selector holds all three.
    Text* hint = UiFactory::Label(info, "unlockSkinLocalization", "", 22.0f, {0.5f, 0.5f}, {0, -14}, {440, 60}, Palette::text);
    hint->wrap = true;
    selector->unlockSkinLocalization = hint->gameObject()->AddComponent<LocalizedText>();
    selector->skinSelectButton = UiFactory::Button(info, "skinSelectButton", "SkinSelect", {0.5f, 0.5f}, {0, -14}, {300, 60});
    selector->installedMark = UiFactory::Label(info, "installedMark", "", 22.0f, {0.5f, 0.5f}, {0, -14}, {440, 40},
                                               Palette::accent, "SkinInstalled")->gameObject();
    selector->backButton = UiFactory::Button(info, "backButton", "", {0.0f, 0.5f}, {56, 10}, {72, 72}, Palette::panelLight);
    selector->nextButton = UiFactory::Button(info, "nextButton", "", {1.0f, 0.5f}, {-56, 10}, {72, 72}, Palette::panelLight);
    // The arrows are signs and not phrases, so they are written directly. The `true` makes the
    // search include inactive objects, which is needed while the page is hidden.
    selector->backButton->gameObject()->GetComponentInChildren<Text>(true)->text = "<";
    selector->nextButton->gameObject()->GetComponentInChildren<Text>(true)->text = ">";
    // One dot per skin, 30 apart and centred like the pictures: -30, 0 and 30 for three. The faint
    // dot stays as the base, and only the bright one over it goes to the selector, in skin order.
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * 30.0f;
        GameObject* dot = UiFactory::Element(info, "point" + std::to_string(i), {0.5f, 0.0f}, {x, 30}, {16, 16});
        UiFactory::Panel(dot, {1, 1, 1, 0.3f}, 8.0f)->raycastTarget = false;
        GameObject* on = UiFactory::Element(dot, "pointOn", {0.5f, 0.5f}, {0, 0}, {16, 16});
        UiFactory::Panel(on, Palette::accent, 8.0f)->raycastTarget = false;
        selector->pointsOn.emplace_back(on);
    }
    // Comes last because it needs the full list of pictures, matched to the skins by index.
    if (skins) SkinPreviews::Build(*skins, pictures);
    return page;
}

}  // namespace hexmoor::scenes

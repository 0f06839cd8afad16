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
#include "services/sound/OnOffSounds.h"
#include "services/sound/SoundsAndMusicController.h"
#include "input/CameraInputLock.h"

namespace hexmoor::scenes {

using namespace platform;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

constexpr glm::vec4 kVeil{0.05f, 0.07f, 0.11f, 0.7f};
constexpr glm::vec4 kOff{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kCard{0.10f, 0.14f, 0.20f, 0.96f};

GameObject* Page(GameObject* canvas, const char* name) {
    GameObject* page = UiFactory::Stretched(canvas, name);
    // Hidden while it is built: the page wakes with its buttons in place.
    page->SetActive(false);
    page->AddComponent<screens::UIFadeIn>();
    UiFactory::Panel(page, kVeil, 0.0f);
    return page;
}

Text* RowLabel(GameObject* card, const std::string& name, const char* phrase, float y) {
    Text* label = UiFactory::Label(card, name, "", 24.0f, {0.0f, 1.0f}, {170, y}, {280, 50}, Palette::text, phrase);
    label->alignment = Text::Alignment::MiddleLeft;
    return label;
}

// An on/off switch for a sound group: its object's name decides its stored key.
void SoundSwitch(GameObject* card, const char* objectName, const char* parameter, float y) {
    GameObject* go = UiFactory::Element(card, objectName, {1.0f, 1.0f}, {-124, y}, {200, 50});
    UiFactory::Panel(go, {0, 0, 0, 0.25f}, 25.0f);
    go->AddComponent<Toggle>();
    auto* sounds = go->AddComponent<services::OnOffSounds>();
    auto pill = [&](const char* name, glm::vec4 color, const char* phrase, Ref<Image>& image, Ref<Text>& text) {
        GameObject* part = UiFactory::Stretched(go, name);
        image = UiFactory::Panel(part, color, 25.0f);
        image->raycastTarget = false;
        text = UiFactory::Label(part, std::string(name) + "Text", "", 22.0f, {0.5f, 0.5f}, {0, 0}, {200, 50},
                                Palette::buttonText, phrase);
    };
    pill("onButton", Palette::accent, "SettingsOn", sounds->onButton, sounds->onText);
    pill("offButton", kOff, "SettingsOff", sounds->offButton, sounds->offText);
    sounds->exposetName = {parameter};
    if (auto* controller = services::SoundsAndMusicController::Current()) sounds->audioMixer = controller->audioMixer;
}

// The music and effects rows of a card, from `top` downwards.
void SoundRows(GameObject* card, float top) {
    RowLabel(card, "MusicLabel", "SettingsMusic", top);
    SoundSwitch(card, services::SoundsAndMusicController::MUSIC_TOGGLE_NAME,
                services::SoundsAndMusicController::BACKGROUND_VOLUME, top);
    RowLabel(card, "SoundLabel", "SettingsSound", top - 90);
    SoundSwitch(card, services::SoundsAndMusicController::SOUND_TOGGLE_NAME, services::SoundsAndMusicController::SFX_VOLUME,
                top - 90);
}

}  // namespace

GameObject* MenuPages::BuildInGameSettings(GameObject* canvas, float x) {
    platform::Button* button = UiFactory::Button(canvas, "buttonSettings", "MenuSettings", {1.0f, 1.0f}, {x, -40.0f},
                                                 {150.0f, 52.0f}, Palette::panelLight);
    GameObject* panel = UiFactory::Stretched(canvas, "gameSetting");
    panel->AddComponent<screens::UIFadeIn>();
    panel->AddComponent<input::CameraInputLock>();
    GameObject* background = UiFactory::Stretched(panel, "gameSettingBackground");
    UiFactory::Panel(background, kVeil, 0.0f);
    background->AddComponent<screens::UIBackgroundHideSettingInGame>()->settingPanel = panel;
    GameObject* card = UiFactory::Element(panel, "SettingsCard", {0.5f, 0.5f}, {0, 0}, {600, 330});
    UiFactory::Panel(card, kCard, 24.0f);
    UiFactory::Label(card, "PageTitle", "", 32.0f, {0.5f, 1.0f}, {0, -44}, {560, 48}, Palette::text, "MenuSettings");
    SoundRows(card, -120);
    UiFactory::Label(card, "gameSettingHint", "", 18.0f, {0.5f, 0.0f}, {0, 30}, {560, 30}, Palette::text,
                     "SettingsTapOutside");
    button->gameObject()->SetActive(false);
    auto* settings = button->gameObject()->AddComponent<screens::UIButtonSettingInGame>();
    settings->gameSetting = panel;
    settings->settingButton = button;
    button->gameObject()->SetActive(true);
    return panel;
}

Button* MenuPages::Bar(GameObject* page, const char* titleKey) {
    GameObject* bar = UiFactory::Element(page, "PageBar", {0.5f, 1.0f}, {0, 0}, {0, 76}, {0.5f, 1.0f});
    auto* rect = bar->GetComponent<RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 76.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    UiFactory::Panel(bar, Palette::panel, 0.0f)->raycastTarget = false;
    UiFactory::Label(bar, "PageTitle", "", 34.0f, {0.5f, 0.5f}, {0, 0}, {600, 50}, Palette::text, titleKey);
    return UiFactory::Button(page, "back", "MenuBack", {0.0f, 1.0f}, {92, -38}, {150, 52}, Palette::panelLight);
}

GameObject* MenuPages::BuildSettings(GameObject* canvas, const char* mainMenuKey) {
    GameObject* page = Page(canvas, "Settings");
    auto* screen = page->AddComponent<screens::UIScreenGameSetings>();
    screen->mainMenuKey = mainMenuKey;
    screen->back = Bar(page, "MenuSettings");
    screen->questionTemplate = screens::ScreensCatalog::AreYouSure();

    GameObject* card = UiFactory::Element(page, "SettingsCard", {0.5f, 0.5f}, {0, -30}, {680, 500});
    UiFactory::Panel(card, kCard, 24.0f);
    RowLabel(card, "LanguageLabel", "SettingsLanguage", -60);
    screen->languageEnglish = UiFactory::Button(card, "languageEnglish", "", {1.0f, 1.0f}, {-257, -60}, {150, 50});
    screen->languageRussian = UiFactory::Button(card, "languageRussian", "", {1.0f, 1.0f}, {-99, -60}, {150, 50});
    // Each language is named in its own words, so it can be found whatever the current one.
    screen->languageEnglish->gameObject()->GetComponentInChildren<Text>(true)->text = "English";
    screen->languageRussian->gameObject()->GetComponentInChildren<Text>(true)->text = "Русский";
    RowLabel(card, "WindowLabel", "SettingsWindow", -150);
    screen->windowed = UiFactory::Button(card, "windowed", "SettingsWindowed", {1.0f, 1.0f}, {-257, -150}, {150, 50});
    screen->fullScreen = UiFactory::Button(card, "fullScreen", "SettingsFullScreen", {1.0f, 1.0f}, {-99, -150}, {150, 50});
    SoundRows(card, -240);
    screen->resetProgress = UiFactory::Button(card, "resetProgress", "SettingsResetProgress", {0.5f, 0.0f}, {0, 56},
                                              {320, 58}, {0.86f, 0.42f, 0.36f, 1.0f});
    return page;
}

GameObject* MenuPages::BuildSkins(GameObject* canvas, const char* mainMenuKey) {
    GameObject* page = Page(canvas, "SkinsDeck");
    auto* screen = page->AddComponent<screens::UIScreenSettingsDeck>();
    screen->mainMenuKey = mainMenuKey;
    screen->back = Bar(page, "MenuSkins");
    const services::SkinsData* skins = content::GameContent::Get().skins();
    const size_t count = skins ? skins->skinsPhotoPanels.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const services::SkinsPhotoPanel& skin = skins->skinsPhotoPanels[i];
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * 300.0f;
        platform::Button* card = UiFactory::Button(page, "skin" + std::to_string(i), "", {0.5f, 0.5f}, {x, -20},
                                                   {270, 380}, Palette::panel);
        card->interactable = false;
        auto* back = card->GetComponent<Image>();
        back->cornerRadius = 24.0f;
        GameObject* picture = UiFactory::Element(card->gameObject(), "Picture", {0.5f, 1.0f}, {0, -125}, {220, 200});
        auto* image = UiFactory::Panel(picture, {1, 1, 1, 1}, 16.0f);
        image->sprite = skin.spriteSkin;
        image->raycastTarget = false;
        UiFactory::Label(card->gameObject(), "Name", "", 30.0f, {0.5f, 0.0f}, {0, 110}, {240, 44}, Palette::button,
                         skin.localizationID);
        Text* hint = UiFactory::Label(card->gameObject(), "Unlock", "", 18.0f, {0.5f, 0.0f}, {0, 56}, {240, 56},
                                      Palette::text, skin.localizationUnlockSkinID);
        hint->wrap = true;
        screen->decksSkins.emplace_back(card);
    }
    return page;
}

}  // namespace hexmoor::scenes

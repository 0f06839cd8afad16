/*
 * Puts the first scene together in code: each object is created, given its components and handed
 * the settings, clips and skins it works with, which come from GameContent. Build is the only
 * entry; the loading screen and the sound objects have helpers of their own because their parts
 * refer to one another. The order of the steps matters in places: a lookup hook is set before the
 * component it serves, the skin list before its installer wakes, and the component that starts the
 * game is added last.
 */
#include "scenes/StartScene.h"

#include "board/FindSingletonInProject.h"
#include "board/SingletonsReferences.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "input/InputManager.h"
#include "input/ZoomDetection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefsFlushOnPause.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screens/UISingletonScreensManager.h"
#include "screens/UiFactory.h"
#include "screens/LoadingScreen.h"
#include "screens/StartingGame.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/CrashReporting.h"
#include "services/notifications/NotificationController.h"
#include "services/review/StoreReview.h"
#include "services/safearea/NotchManager.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/sound/AudioManager.h"
#include "services/sound/SoundsAndMusicController.h"
#include "services/vibration/VibrateManager.h"

namespace hexmoor::scenes {

using namespace platform;
using screens::UiFactory;

namespace {

// Sorting order 1000 puts this canvas over the tutorial's, which uses 20. The camera sits on the
// canvas's own object, and everything visible hangs under one child, so the picture can fade
// without touching the camera.
void BuildLoadingScreen() {
    GameObject* root = UiFactory::Canvas("LoadingScreen", 1000);
    auto* camera = root->AddComponent<Camera>();
    camera->depth = 100.0f;
    camera->cullingMask = 0;  // it only clears: the picture is the overlay below
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    // The same colour as the panel below and as the start picture in TutorialUi::BuildGameParts.
    // Change all three together, or the handover from one to the next shows as a jump in colour.
    camera->backgroundColor = {0.11f, 0.16f, 0.24f, 1.0f};

    GameObject* picture = UiFactory::Stretched(root, "LoadingPicture");
    // One group on the parent of the panel, the labels and the bar, so a single alpha fades them
    // together.
    picture->AddComponent<CanvasGroup>();
    UiFactory::Panel(picture, {0.11f, 0.16f, 0.24f, 1.0f}, 0.0f);
    UiFactory::Label(picture, "LoadingTitle", "Hexmoor", 64.0f, {0.5f, 0.6f}, {0, 0}, {600, 90},
                     UiFactory::Palette::text);
    UiFactory::Label(picture, "LoadingText", "Loading", 24.0f, {0.5f, 0.42f}, {0, 0}, {400, 40},
                     UiFactory::Palette::text, "Loading");

    GameObject* bar = UiFactory::Element(picture, "LoadingBar", {0.5f, 0.35f}, {0, 0}, {420, 14});
    // Radius 7 is half of the bar's height of 14, which makes the ends fully round; a new height
    // needs a new radius here and on the fill.
    UiFactory::Panel(bar, {1, 1, 1, 0.15f}, 7.0f);
    GameObject* fill = UiFactory::Stretched(bar, "Fill");
    UiFactory::Panel(fill, UiFactory::Palette::button, 7.0f);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    // The bar only displays progress: a touch must not drag it.
    slider->interactable = false;

    auto* loading = root->AddComponent<screens::LoadingScreen>();
    loading->slider = slider;
    loading->canvasGroup = picture->GetComponent<CanvasGroup>();
    loading->loadingScreenCamera = camera;
}

// The persistent sound controller with its music and effects players.
void BuildSound() {
    const content::ContentDatabase& db = content::GameContent::Get();
    GameObject* root = GameObject::Create("SoundsAndMusicController");
    auto* sounds = root->AddComponent<services::SoundsAndMusicController>();
    // Assigns only the SoundMoments base part of the controller, so the whole set of moments is
    // copied in one step and the controller's other fields stay as they are.
    static_cast<services::SoundMoments&>(*sounds) = db.soundMoments();
    sounds->audioMixer = db.audioMixer();
    sounds->toggleMusicObjectName = services::SoundsAndMusicController::MUSIC_TOGGLE_NAME;
    sounds->toggleSoundObjectName = services::SoundsAndMusicController::SOUND_TOGGLE_NAME;
    // Both players are children of the controller's object and so share its lifetime, and both
    // read the same audio data. The lambda captures by reference, which is fine only because it is
    // called within this function.
    auto player = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform());
        auto* manager = go->AddComponent<services::AudioManager>();
        manager->audioSource = go->AddComponent<AudioSource>();
        manager->audioData = db.audio();
        return manager;
    };
    sounds->audioManagerBackground = player("MusicPlayer");
    // Silent until the first music fades in.
    sounds->audioManagerBackground->audioSource->SetVolume(0.0f);
    sounds->audioManagerSFX = player("EffectsPlayer");
    // With a sound card, every clip is made in the background, so none comes late when first heard.
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    // Entries without a clip are skipped; a clip used by two entries is listed twice. The shared
    // pointers keep the clips alive while they wait to be prepared.
    for (const services::SoundsData& entry : db.audio()->soundsData)
        if (entry.audioClip) clips.push_back(entry.audioClip);
    AudioSystem::Get().PrepareOnceAudible(std::move(clips));
}

}  // namespace

void StartScene::Build() {
    // In place before the component below exists, whenever that first looks for the screens
    // manager. The lambda captures nothing, so it stays valid after Build returns.
    board::SingletonsReferences::collaborators.findScreensManager = [](screens::UISingletonScreensManager*& manager) {
        board::FindSingletonInProject<screens::UISingletonScreensManager>::Find(manager);
    };
    GameObject::Create("SingletonsReferences")->AddComponent<board::SingletonsReferences>();
    GameObject* inputObject = GameObject::Create("InputManager");
    inputObject->AddComponent<input::InputManager>();
    inputObject->AddComponent<input::ZoomDetection>();
    inputObject->AddComponent<PrefsFlushOnPause>();
    BuildLoadingScreen();
    BuildSound();
    GameObject::Create("VibrateManager")->AddComponent<services::VibrateManager>();
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<services::Analytics>();
    analytics->AddComponent<services::CrashReporting>();
    GameObject* notifications = GameObject::Create("NotificationController");
    // Marked before the controller is added, so its object already outlives scene loads when the
    // controller wakes.
    DontDestroyOnLoad(notifications);
    notifications->AddComponent<services::NotificationController>();
    GameObject::Create("StoreReview")->AddComponent<services::StoreReview>();
    GameObject::Create("NotchManager")->AddComponent<services::NotchManager>();
    // The skin is restored before any tile is drawn; the installer wakes with its skin list.
    GameObject* skins = GameObject::Create("InstallerOfSelectedSkin");
    // A component added to an inactive object does not wake until the object is activated, which
    // leaves room to set skinsData; on an active object it would wake inside AddComponent, with no
    // list yet.
    skins->SetActive(false);
    skins->AddComponent<services::InstallerOfSelectedSkin>()->skinsData = content::GameContent::Get().skins();
    skins->SetActive(true);
    GameObject::Create("StartingGame")->AddComponent<screens::StartingGame>();
}

}  // namespace hexmoor::scenes

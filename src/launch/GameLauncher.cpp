#include "launch/GameLauncher.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "automation/AutoPlayer.h"
#include "automation/FrameHost.h"
#include "automation/ScriptRunner.h"
#include "content/ContentError.h"
#include "launch/MainMenuReadiness.h"
#include "launch/ScratchDataDirectory.h"
#include "launch/SmokeTest.h"
#include "launch/WindowFrameHost.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/files/DataDirectory.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/system/CrashHandler.h"
#include "platform/system/StartTrace.h"
#include "platform/system/UrlLauncher.h"
#include "scenes/GameBootstrap.h"
#include "screens/SceneNames.h"
#include "services/ads/Advertising.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/JsonLinesAnalyticsBackend.h"
#include "services/notifications/NotificationController.h"

namespace hexmoor::launch {

using namespace platform;

namespace {

bool OpenWindow(Window& window, const CommandLine& options) {
    Window::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    if (options.antiAliasing) Renderer::SetDefaultAntiAliasing(*options.antiAliasing);
    if (window.Open(wo)) return true;
    std::fprintf(stderr, "hexmoor: cannot open the window (no display or no OpenGL 3.3); try --headless with --script\n");
    return false;
}

// Crash tests set HEXMOOR_KILL_AFTER_WRITES=N: the process kills itself right after the Nth commit to
// the preferences store, as a power cut or a killed app would end it. False for a bad value.
bool ArmKillAfterWrites() {
    const char* text = std::getenv("HEXMOOR_KILL_AFTER_WRITES");
    if (!text) return true;
    char* end = nullptr;
    const long limit = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || limit < 1 || limit > 100000000) {
        std::fprintf(stderr, "hexmoor: HEXMOOR_KILL_AFTER_WRITES must be a whole number from 1, got '%s'\n", text);
        return false;
    }
    PrefsStore::SetCommitHook([limit, count = 0L]() mutable {
        if (++count == limit) ::raise(SIGKILL);
    });
    return true;
}

}  // namespace

int GameLauncher::Run(const CommandLine& options) {
    const auto launched = std::chrono::steady_clock::now();
    Screen::width = options.width;
    Screen::height = options.height;
    Screen::simulatedNotch = options.notch;
    if (!ArmKillAfterWrites()) return 2;
    if (options.headless && !options.script && !options.autoplay) {
        std::fprintf(stderr, "hexmoor: --headless needs --script FILE or --autoplay N (see --help)\n");
        return 2;
    }
    std::unique_ptr<SmokeTest> smokeTest;
    if (options.smokeTest) smokeTest = std::make_unique<SmokeTest>();
    // The bot's and the smoke test's games must not touch the player's own progress: their
    // preferences stay in memory and their save file goes to a directory of their own.
    std::unique_ptr<ScratchDataDirectory> botData;
    if (options.autoplay) botData = std::make_unique<ScratchDataDirectory>("autoplay");
    try {
        scenes::GameBootstrap::Options bootstrap;
        bootstrap.seed = options.seed;
        if (smokeTest) bootstrap.dataDir = smokeTest->dataDir();
        else if (botData) bootstrap.dataDir = botData->path();
        else bootstrap.dataDir = options.dataDir;
        bootstrap.inMemoryPrefs = options.autoplay.has_value() || smokeTest != nullptr;
        scenes::GameBootstrap::Start(bootstrap);
        services::Advertising::interstitialOptIn = options.script || options.autoplay || smokeTest;
        // Scripted and bot runs open no browser: a link tapped there is only recorded.
        UrlLauncher::SetRecording(options.script || options.autoplay || smokeTest);
        services::Analytics::waitForCheckAtStart = options.script || options.autoplay || smokeTest;
        if (options.analytics)
            services::Analytics::InstallBackend(std::make_unique<services::JsonLinesAnalyticsBackend>(
                DataDirectory::persistentDataPath() + "/analytics"));
        services::NotificationController::InstallManager(
            std::make_unique<services::LocalNotificationManager>(DataDirectory::persistentDataPath()));
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "hexmoor: bad content: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Content parsing slips no other exception past its reader, but a start never aborts.
        std::fprintf(stderr, "hexmoor: cannot start: %s\n", e.what());
        return 2;
    }
    int code = 0;
    if (smokeTest) code = smokeTest->Run(options);
    else if (options.autoplay) code = automation::AutoPlayer::Run(*options.autoplay);
    else if (options.script) code = RunScript(options);
    else code = RunWindow(options, launched);
    scenes::GameBootstrap::Shutdown();
    services::Analytics::InstallBackend(nullptr);
    services::NotificationController::InstallManager(nullptr);
    CrashHandler::Uninstall();
    AudioDevice::Close();
    return code;
}

int GameLauncher::RunWindow(const CommandLine& options, std::chrono::steady_clock::time_point launched) {
    Window window;
    if (!OpenWindow(window, options)) return 1;
    StartTrace::Mark("window open");
    window.SetInputSink(&InputSystem::Get());
    AudioDevice::OpenInBackground();
    // A load builds what fits in most of a 60 Hz frame: the menu at the start in the first frame, a
    // board over a few frames behind a loading screen that keeps moving.
    SceneManager::Get().SetBuildBudget(std::chrono::milliseconds(12));
    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    StartTrace::Mark("start scene built");
    if (!options.quitAtMenu) return window.Run();
    for (int frames = 1; window.isOpen() && !Engine::Get().quitRequested(); ++frames) {
        window.Frame();
        StartTrace::Mark("frame");
        if (const std::string scene = MainMenuReadiness::SettledElsewhere(); !scene.empty()) {
            // A game in play was resumed: the menu comes only when the player leaves it, so waiting
            // for the menu would never end.
            std::fprintf(stderr,
                         "hexmoor: --quit-at-menu: the start resumed the game in play (scene %s) at frame %d, so the "
                         "main menu never came; time the start over a data directory without a game in play\n",
                         scene.c_str(), frames);
            return 1;
        }
        if (!MainMenuReadiness::Interactive()) continue;
        StartTrace::End("the main menu takes input");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - launched;
        std::printf("hexmoor: the main menu took input at frame %d, %.3f s after the launch\n", frames, took.count());
        return 0;
    }
    std::fprintf(stderr, "hexmoor: the window closed before the main menu took input\n");
    return 1;
}

int GameLauncher::RunScript(const CommandLine& options) {
    automation::HeadlessFrameHost headless;
    Window window;
    std::unique_ptr<WindowFrameHost> windowed;
    automation::FrameHost* host = &headless;
    if (options.headless) AudioSystem::Get().SetOutput(false, "a headless run plays no sound", true);
    if (!options.headless) {
        if (!OpenWindow(window, options)) return 1;
        window.SetInputSink(&InputSystem::Get());
        AudioDevice::Open();
        windowed = std::make_unique<WindowFrameHost>(window);
        host = windowed.get();
    }
    automation::ScriptRunner runner(*host);
    auto outcome = *options.script == "-" ? runner.RunStream(std::cin) : runner.RunFile(*options.script);
    return static_cast<int>(outcome);
}

}  // namespace hexmoor::launch

#include "launch/GameLauncher.h"

#include <cstdio>
#include <iostream>

#include "automation/AutoPlayer.h"
#include "automation/FrameHost.h"
#include "automation/ScriptRunner.h"
#include "content/ContentError.h"
#include "platform/app/SmokeTest.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "scenes/GameBootstrap.h"
#include "screens/SceneNames.h"

namespace hexmoor::launch {

using namespace platform;

namespace {

// Script frames in the window: fixed 1/60 s steps, drawn as they pass, the player's input included.
class WindowFrameHost : public automation::FrameHost {
public:
    explicit WindowFrameHost(Window& window) : window_(window) {}
    bool Frame() override {
        if (!window_.isOpen()) return false;
        window_.PumpEvents();
        Engine::Get().Step(frameSeconds());
        window_.Draw();
        return window_.isOpen() && !Engine::Get().quitRequested();
    }
    float frameSeconds() const override { return 1.0f / 60.0f; }
    bool Screenshot(const std::string& path, std::string& why) override {
        if (Renderer::SaveScreenshot(path)) return true;
        why = "could not save the screenshot to " + path;
        return false;
    }

private:
    Window& window_;
};

bool OpenWindow(Window& window, const CommandLine& options) {
    Window::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    if (window.Open(wo)) return true;
    std::fprintf(stderr, "hexmoor: cannot open the window (no display or no OpenGL 3.3); try --headless with --script\n");
    return false;
}

}  // namespace

int GameLauncher::Run(const CommandLine& options) {
    Screen::width = options.width;
    Screen::height = options.height;
    if (options.smokeTest) return SmokeTest::Run(options.width, options.height);
    if (options.headless && !options.script && !options.autoplay) {
        std::fprintf(stderr, "hexmoor: --headless needs --script FILE or --autoplay N (see --help)\n");
        return 2;
    }
    try {
        scenes::GameBootstrap::Options bootstrap;
        bootstrap.seed = options.seed;
        bootstrap.dataDir = options.dataDir;
        // The bot's games must not touch the player's own progress.
        bootstrap.inMemoryPrefs = options.autoplay.has_value();
        scenes::GameBootstrap::Start(bootstrap);
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "hexmoor: bad content: %s\n", e.what());
        return 2;
    }
    int code = 0;
    if (options.autoplay) code = automation::AutoPlayer::Run(*options.autoplay);
    else if (options.script) code = RunScript(options);
    else code = RunWindow(options);
    scenes::GameBootstrap::Shutdown();
    return code;
}

int GameLauncher::RunWindow(const CommandLine& options) {
    Window window;
    if (!OpenWindow(window, options)) return 1;
    window.SetInputSink(&InputSystem::Get());
    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    return window.Run();
}

int GameLauncher::RunScript(const CommandLine& options) {
    automation::HeadlessFrameHost headless;
    Window window;
    std::unique_ptr<WindowFrameHost> windowed;
    automation::FrameHost* host = &headless;
    if (!options.headless) {
        if (!OpenWindow(window, options)) return 1;
        window.SetInputSink(&InputSystem::Get());
        windowed = std::make_unique<WindowFrameHost>(window);
        host = windowed.get();
    }
    automation::ScriptRunner runner(*host);
    auto outcome = *options.script == "-" ? runner.RunStream(std::cin) : runner.RunFile(*options.script);
    return static_cast<int>(outcome);
}

}  // namespace hexmoor::launch

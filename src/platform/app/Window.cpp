/*
 * Joins SDL to the engine: it opens a window with an OpenGL 3.3 core context, turns SDL events
 * into InputSink calls and drives the engine frame by frame. Run repeats Frame, which pumps
 * events, measures the time since the last frame and hands it to StepAndDraw; Draw then renders
 * and presents. The size goes through the static Screen, which UpdateSize fills and both the input
 * conversion and the renderer use. Open hooks the window into text measuring and full-screen
 * requests, and Close takes those hooks out again.
 */
#include "platform/app/Window.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/app/InputSink.h"
#include "platform/app/KeyNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Font.h"
#include "platform/system/StartTrace.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiSystem.h"
#include "platform/files/DataDirectory.h"

namespace hexmoor::platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Renderer renderer;
    InputSink* sink = nullptr;
    bool sinkChosen = false;       // SetInputSink was called (possibly with none)
    bool interfaceDrawn = false;   // the draw list holds the interface's items of the last frame
    bool fullscreen = false;
    bool sdlStarted = false;
    bool skippedDraw = false;     // the last step woke a scene and was not drawn
    uint64_t lastCounter = 0;
    float pixelScaleX = 1.0f, pixelScaleY = 1.0f;

    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        SDL_GetWindowSize(window, &ww, &wh);
        // An empty drawable leaves the last good size in place, so the renderer is not given a
        // screen of no pixels.
        if (w > 0 && h > 0) {
            Screen::width = w;
            Screen::height = h;
        }
        // On a dense display, 1280x720 window points may be 2560x1440 pixels. Both scales are then
        // 2, and ToScreen takes a click at (100, 50) to (200, 1440 - 100), that is (200, 1340).
        pixelScaleX = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
        pixelScaleY = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
        Screen::fullScreen = fullscreen;
    }
    // Window coordinates (top left, points) to the engine's (bottom left, pixels).
    glm::vec2 ToScreen(int x, int y) const {
        return {static_cast<float>(x) * pixelScaleX, static_cast<float>(Screen::height) - static_cast<float>(y) * pixelScaleY};
    }
    // SDL gives finger positions as fractions of the window, so the pixel scales play no part:
    // (0.25, 0.25) on 2560x1440 becomes (640, 1080).
    glm::vec2 FingerToScreen(float nx, float ny) const {
        return {nx * static_cast<float>(Screen::width), (1.0f - ny) * static_cast<float>(Screen::height)};
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::isOpen() const { return impl_->window != nullptr; }
bool Window::fullscreen() const { return impl_->fullscreen; }
Renderer& Window::renderer() { return impl_->renderer; }
// Works before or after Open. None given before Open leaves the window without input, as
// sinkChosen keeps Open from putting in the engine's devices. The window does not own the sink,
// which must outlive its use here.
void Window::SetInputSink(InputSink* sink) {
    impl_->sink = sink;
    impl_->sinkChosen = true;
}

// A window that is already open stays as it is, and the new options are not looked at. Once SDL
// has started, each failure goes through Close, which takes down as much as was built, so Open can
// be tried again.
bool Window::Open(const Options& o) {
    if (isOpen()) return true;
    // The glyphs the first frame needs are baked while the display and the context come up.
    Font::BakeDefaultAhead();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: no video device: ") + SDL_GetError());
        return false;
    }
    impl_->sdlStarted = true;
    StartTrace::Mark("SDL video started");
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!impl_->window) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        Close();
        return false;
    }
    StartTrace::Mark("window created");
    impl_->context = SDL_GL_CreateContext(impl_->window);
    StartTrace::Mark("GL context created");
    if (!impl_->context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // epoxy gives ten times the major version plus the minor one: 33 is 3.3, and 31 is reported as
    // 3.1.
    if (epoxy_gl_version() < 33) {
        Log::Error("Window: OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        Close();
        return false;
    }
    // Vsync is a nicety: some drivers (Xvfb, offscreen) refuse it, and the game runs on.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Info(std::string("Window: vsync not available (") + SDL_GetError() + ")");
    impl_->UpdateSize();
    if (!impl_->renderer.Initialize()) {
        Close();
        return false;
    }
    StartTrace::Mark("renderer ready");
    SDL_StartTextInput();
    // Unless told otherwise, the window's input goes to the engine's devices, and interface
    // layout uses the font the renderer draws with.
    if (!impl_->sinkChosen) impl_->sink = &InputSystem::Get();
    TextMeasure::SetFunction([](std::string_view text, float px) { return Font::Default().MeasureBlock(text, px); });
    // Time is counted from here, so the first Frame does not take the start-up for a long step.
    impl_->lastCounter = SDL_GetPerformanceCounter();
    // The request keeps this window's address, which is why Close must clear it. Asking for the
    // state the window already has does nothing.
    Screen::fullScreenRequest = [this](bool on) {
        if (on != fullscreen()) ToggleFullscreen();
    };
    return true;
}

// May run at whatever stage Open reached, and more than once, since each handle is checked and
// then cleared. Open also comes here before the renderer was initialised, so Renderer::Shutdown
// has to bear that.
void Window::Close() {
    Font::FinishBakingAhead();
    TextMeasure::SetFunction(nullptr);
    Screen::fullScreenRequest = nullptr;
    if (impl_->context) {
        // GL objects can be freed only while their context is current, so the renderer goes first,
        // then the context, then the window.
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        impl_->renderer.Shutdown();
        SDL_GL_DeleteContext(impl_->context);
        impl_->context = nullptr;
    }
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
    if (impl_->sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        impl_->sdlStarted = false;
    }
}

void Window::ToggleFullscreen() {
    if (!impl_->window) return;
    // Turned before SDL is asked, and turned back if SDL refuses, so that UpdateSize passes the
    // real state on to Screen.
    impl_->fullscreen = !impl_->fullscreen;
    if (SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: full screen not available: ") + SDL_GetError());
        impl_->fullscreen = !impl_->fullscreen;
    }
    impl_->UpdateSize();
}

std::string Window::ScreenshotDirectory() { return DataDirectory::persistentDataPath(); }

std::string Window::SaveScreenshotToDataDirectory() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp counts whole seconds, so two pictures taken within one second get the same name.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path = (std::filesystem::path(ScreenshotDirectory()) / ("screenshot-" + std::string(stamp) + ".png")).string();
    return Renderer::SaveScreenshot(path) ? path : std::string();
}

void Window::PumpEvents() {
    SDL_Event e;
    // Read once for the whole queue: a sink set while events are being handed out gets its first
    // ones at the next call.
    InputSink* sink = impl_->sink;
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_RIGHT ? MouseButton::Right : b == SDL_BUTTON_MIDDLE ? MouseButton::Middle : MouseButton::Left;
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Engine::Get().Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        impl_->UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The release of a held key goes to whichever window has the focus by
                        // then, so the sink has to let go of everything now.
                        if (sink) sink->FocusLost();
                        Engine::Get().SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Engine::Get().SetApplicationPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Engine::Get().Quit();
                        break;
                }
                break;
            case SDL_KEYDOWN: {
                // F11 and F12 act here and still reach the sink under their names. Without the
                // repeat check, holding F11 would switch back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) SaveScreenshotToDataDirectory();
                std::string name = KeyNames::FromSdlKeycode(e.key.keysym.sym);
                if (sink && !name.empty() && !e.key.repeat) sink->KeyDown(name);
                break;
            }
            case SDL_KEYUP: {
                std::string name = KeyNames::FromSdlKeycode(e.key.keysym.sym);
                if (sink && !name.empty()) sink->KeyUp(name);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches and marks them with this id. The
                // finger cases below already deliver those touches, so without the check one tap
                // would arrive twice; the same holds for the button-up and motion cases.
                if (sink && e.button.which != SDL_TOUCH_MOUSEID) sink->MouseButtonDown(button(e.button.button), impl_->ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (sink && e.button.which != SDL_TOUCH_MOUSEID) sink->MouseButtonUp(button(e.button.button), impl_->ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (sink && e.motion.which != SDL_TOUCH_MOUSEID) sink->MouseMove(impl_->ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                // A system with reversed scrolling sends the opposite signs and says so; turning
                // them back keeps y > 0 away from the user, as InputSink promises.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                if (sink) sink->MouseWheel({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
                break;
            }
            case SDL_TEXTINPUT:
                if (sink) sink->TextInput(e.text.text);
                break;
            case SDL_FINGERDOWN:
                if (sink) sink->FingerDown(static_cast<int64_t>(e.tfinger.fingerId), impl_->FingerToScreen(e.tfinger.x, e.tfinger.y), e.tfinger.pressure);
                break;
            case SDL_FINGERMOTION:
                if (sink) sink->FingerMove(static_cast<int64_t>(e.tfinger.fingerId), impl_->FingerToScreen(e.tfinger.x, e.tfinger.y), e.tfinger.pressure);
                break;
            case SDL_FINGERUP:
                if (sink) sink->FingerUp(static_cast<int64_t>(e.tfinger.fingerId), impl_->FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            default:
                break;
        }
    }
}

void Window::Present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Events come first, so that the step already sees the input of this frame.
void Window::Frame() {
    if (!isOpen()) return;
    PumpEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - impl_->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
    impl_->lastCounter = now;
    StepAndDraw(dt);
}

void Window::StepAndDraw(float seconds) {
    SceneManager& scenes = SceneManager::Get();
    const uint64_t woken = scenes.scenesWoken();
    Engine::Get().Step(seconds);
    StartTrace::Mark("  step");
    // When the step woke a scene, its drawing is left out once and the last picture stays on the
    // screen. skippedDraw makes sure that the next step is drawn even if it wakes another scene,
    // so two drawings in a row are never left out.
    if (scenes.scenesWoken() != woken && !impl_->skippedDraw) {
        impl_->skippedDraw = true;
        return;
    }
    impl_->skippedDraw = false;
    Draw();
}

void Window::Draw() {
    if (!isOpen()) return;
    // The interface's canvases own the draw list while there are any; scenes without canvases
    // (render tests, benchmarks) may fill it themselves.
    UiSystem& ui = UiSystem::Get();
    if (!ui.canvases().empty()) {
        Renderer::uiDrawList() = ui.BuildDrawList();
        impl_->interfaceDrawn = true;
    } else if (impl_->interfaceDrawn) {
        // Runs once after the last canvas has gone, to take its items off the screen. Later frames
        // leave the list alone, so items a scene put there itself survive.
        Renderer::uiDrawList().Clear();
        impl_->interfaceDrawn = false;
    }
    impl_->renderer.RenderFrame(Screen::width, Screen::height);
    StartTrace::Mark("  rendered");
    Present();
}

// A quit asked for during a frame takes effect at the next check, after that frame has finished.
// The window is still open on return; Close or the destructor takes it down.
int Window::Run() {
    while (isOpen() && !Engine::Get().quitRequested()) {
        Frame();
        // A paused (unfocused) game need not burn the processor.
        if (Engine::Get().applicationPaused()) SDL_Delay(30);
    }
    return 0;
}

}  // namespace hexmoor::platform

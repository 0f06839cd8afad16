#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace hexmoor::platform {

class InputSink;

// The desktop window: SDL2 window with an OpenGL 3.3 core context, the renderer, and the real frame
// loop. Events go to the input sink in the engine's terms (pixels, origin bottom left, y up); focus
// loss pauses the application, closing the window quits. F11 toggles full screen, F12 saves a
// screenshot into the data directory.
class Window {
public:
    struct Options {
        std::string title = "Hexmoor";
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool hidden = false;  // tests and benchmarks
        bool vsync = true;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and the renderer; false (logged) when there is no display or no GL 3.3.
    bool Open(const Options& options);
    void Close();
    bool isOpen() const;

    void SetInputSink(InputSink* sink);
    // One frame: events, Engine::Step with the measured time since the last frame, draw, present.
    void Frame();
    // Engine::Step, then Draw unless a scene woke at the step's end (SceneManager::scenesWoken): its
    // objects start at the next frame, which is drawn whatever it wakes.
    void StepAndDraw(float seconds);
    // Runs frames until the engine is asked to quit. Returns the process exit code (0).
    int Run();
    // Events only (used by Frame): forwards input, handles window keys, resizes and focus.
    void PumpEvents();
    // Draws the scene and the interface as they are now and presents the frame (Frame calls it).
    void Draw();
    void Present();
    void ToggleFullscreen();
    bool fullscreen() const;

    Renderer& renderer();
    // Where F12 screenshots go: the game's persistent-data directory.
    static std::string ScreenshotDirectory();
    // Saves "screenshot-<time>.png" into ScreenshotDirectory(); returns the path, "" on failure.
    std::string SaveScreenshotToDataDirectory();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexmoor::platform

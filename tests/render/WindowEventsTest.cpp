/*
 * Pushes made-up SDL events into SDL's queue, lets the window translate them and checks what comes
 * out. RecordingSink turns each call into a line of text, so one comparison covers the kinds,
 * values and order of the calls; pause and quit are read from the engine instead. Each test first
 * pumps the queue empty and clears the log, so that only its own events are counted.
 */
#include <string>
#include <vector>

#include <SDL.h>

#include "render/RenderFixture.h"

#include "platform/app/InputSink.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
// Writes down what the window hands over, in the engine's terms.
struct RecordingSink : InputSink {
    std::vector<std::string> log;
    // Truncates to whole numbers, which is enough for the values used here; a wheel step of 0.5
    // would be written as 0.
    static std::string P(glm::vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
    void MouseButtonDown(MouseButton b, glm::vec2 p) override { log.push_back("down " + std::to_string(static_cast<int>(b)) + " " + P(p)); }
    void MouseButtonUp(MouseButton b, glm::vec2 p) override { log.push_back("up " + std::to_string(static_cast<int>(b)) + " " + P(p)); }
    void MouseMove(glm::vec2 p) override { log.push_back("move " + P(p)); }
    void MouseWheel(glm::vec2 d) override { log.push_back("wheel " + P(d)); }
    void KeyDown(std::string_view k) override { log.push_back("key " + std::string(k)); }
    void KeyUp(std::string_view k) override { log.push_back("keyup " + std::string(k)); }
    // The unnamed float is not written down, so these tests say nothing about it.
    void FingerDown(int64_t id, glm::vec2 p, float) override { log.push_back("finger " + std::to_string(id) + " " + P(p)); }
    void FingerMove(int64_t id, glm::vec2 p, float) override { log.push_back("fingermove " + std::to_string(id) + " " + P(p)); }
    void FingerUp(int64_t id, glm::vec2 p) override { log.push_back("fingerup " + std::to_string(id) + " " + P(p)); }
    void TextInput(std::string_view t) override { log.push_back("text " + std::string(t)); }
    void FocusLost() override { log.push_back("focus lost"); }
};

// The helpers only queue an event; nothing reaches the sink or the engine until the window pumps
// its events.
class WindowEventsTest : public RenderFixture {
protected:
    static void Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = static_cast<Uint8>(repeat);
        SDL_PushEvent(&e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};
}  // namespace

TEST_F(WindowEventsTest, EventsReachTheSinkInTheEnginesTerms) {
    RecordingSink sink;
    window.SetInputSink(&sink);
    window.PumpEvents();  // whatever the window itself queued on opening
    sink.log.clear();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    // SDL copies an event as it is pushed, so the same one can be changed and sent again; the
    // release keeps the position 10, 20.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 639;
    m.motion.y = 0;
    SDL_PushEvent(&m);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    SDL_PushEvent(&w);
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_w, 1);  // auto-repeat is not a new press
    Key(SDL_KEYUP, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_LSHIFT);
    Key(SDL_KEYDOWN, SDLK_UP);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // This letter takes two bytes in UTF-8, so the test also shows that text beyond ASCII arrives
    // whole.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "ё");
    SDL_PushEvent(&t);
    window.PumpEvents();

    // SDL counts y from the top and the sink from the bottom of a window of 640 by 360: 20 becomes
    // 340 and 0 becomes 360. Touches come as fractions, so 0.5 and 0.25 become 320 and 360 - 90 =
    // 270. The repeated w adds no line.
    const std::vector<std::string> expected = {
        "down 0 10,340", "up 1 10,340", "move 639,360", "wheel 0,-1", "key w", "keyup w", "key space",
        "key leftShift", "key upArrow", "key escape", "finger 7 320,270", "text ё",
    };
    EXPECT_EQ(sink.log, expected);
}

TEST_F(WindowEventsTest, FocusPausesTheGameAndClosingQuits) {
    RecordingSink sink;
    window.SetInputSink(&sink);
    window.PumpEvents();
    sink.log.clear();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    window.PumpEvents();
    EXPECT_TRUE(Engine::Get().applicationPaused());
    // The whole log is compared, so losing the focus must reach the sink once and bring no other
    // call with it.
    EXPECT_EQ(sink.log, std::vector<std::string>{"focus lost"});
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents();
    EXPECT_FALSE(Engine::Get().applicationPaused());
    // F11 asks for full screen; a driver without it says so in the log and the game goes on.
    Key(SDL_KEYDOWN, SDLK_F11);
    window.PumpEvents();
    // Holds whether or not the driver granted full screen: the window's own state and the one the
    // game reads must agree.
    EXPECT_EQ(window.fullscreen(), Screen::fullScreen);
    EXPECT_FALSE(Engine::Get().quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // A whole frame instead of PumpEvents, so this also shows that a frame takes in the queued
    // events by itself.
    window.Frame();
    EXPECT_TRUE(Engine::Get().quitRequested());
    EXPECT_EQ(window.Run(), 0);  // returns at once: the engine was asked to quit
}

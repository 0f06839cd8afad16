/*
 * Plays parsed commands against the live engine, one after another. Execute picks a handler by
 * verb; the handlers change the engine's state or send input, and let the game run by asking the
 * host for frames through AdvanceFrame. Each handler returns a Step: Next goes on, Failed ends the
 * run as CheckFailed, and Quit ends it as Passed. RunFile and RunStream put commands through
 * Validate before executing them. The pointer fields carry state from one command to the next, so
 * that the primary pointer can act as the mouse or as the first finger.
 */
#include "automation/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "automation/DumpText.h"
#include "automation/Expectation.h"
#include "automation/ScriptParser.h"
#include "automation/StateDump.h"
#include "board/HexUIPreview.h"
#include "board/SingletonHexCollection.h"
#include "board/UIDragAndDropZone.h"
#include "content/ContentDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "content/GameContent.h"
#include "screens/SceneNames.h"
#include "persistence/DeleteFreeGameSaves.h"
#include "screens/GameLaunch.h"
#include "screens/UIScreenFreeGamePopup.h"
#include "screens/LoadingScreen.h"

namespace hexmoor::automation {

using namespace platform;
using nlohmann::json;

namespace {
// Scene loads and other waits give up after this many frames (a minute of game time).
constexpr int kWaitFrames = 3600;
constexpr int64_t kPrimaryFinger = 1;
constexpr int64_t kSecondFinger = 2;
// A drag moves the pointer in this many steps, one frame each, as a hand would.
constexpr int kDragSteps = 8;

// The name alone would not do: when a script asks for the scene it is already in, the old scene
// carries the right name while the load is still running.
bool SceneSettled(const std::string& name) {
    auto* loading = screens::LoadingScreen::instance();
    return !SceneManager::Get().loading() && (!loading || !loading->isLoading()) && Engine::Get().activeScene() &&
           Engine::Get().activeScene()->name() == name;
}

// Of two shown widgets with the same name, the earlier in the engine's object order is taken. The
// RectTransform test lets RunClick use the component without checking again.
GameObject* FindShownWidget(const std::string& name) {
    for (const auto& go : Engine::Get().objects())
        if (IsAlive(go.get()) && go->activeInHierarchy() && go->name() == name && go->GetComponent<RectTransform>())
            return go.get();
    return nullptr;
}
}  // namespace

void ScriptRunner::Say(const std::string& message) {
    if (report) report(message);
    else std::fprintf(stderr, "%s\n", message.c_str());
}

// Goes over the whole script twice before running it, once to parse and once to check names, so a
// typo in the last line stops the run before the first command has acted.
ScriptRunner::Outcome ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Say("script: cannot read " + path);
        return Outcome::BadScript;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ScriptParser::ParseAll(text.str(), commands, error)) {
        Say(path + ": " + error);
        return Outcome::BadScript;
    }
    for (const auto& c : commands) {
        std::string why = Validate(c);
        if (!why.empty()) {
            Say(path + ": line " + std::to_string(c.line) + ": " + why);
            return Outcome::BadScript;
        }
        // Looking ahead for touch2 makes the primary pointer a finger from the first command on,
        // which spares a file the change from mouse to finger in the middle of a press.
        usesSecondFinger_ = usesSecondFinger_ || c.verb == "touch2";
    }
    return RunCommands(commands);
}

// A bad line ends the run as BadScript although the commands before it have already acted. The end
// of the input counts as Passed, as does quit.
ScriptRunner::Outcome ScriptRunner::RunStream(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto parsed = ScriptParser::ParseLine(line, number);
        if (!parsed.error.empty()) {
            Say("script: " + parsed.error);
            return Outcome::BadScript;
        }
        if (!parsed.command) continue;
        if (std::string why = Validate(*parsed.command); !why.empty()) {
            Say("script: line " + std::to_string(number) + ": " + why);
            return Outcome::BadScript;
        }
        Step step = Execute(*parsed.command);
        if (step == Step::Failed) return Outcome::CheckFailed;
        if (step == Step::Quit) return Outcome::Passed;
    }
    return Outcome::Passed;
}

// Calls neither the parser nor Validate, so the commands must have been through both: the handlers
// read args by fixed position.
ScriptRunner::Outcome ScriptRunner::RunCommands(const std::vector<ScriptCommand>& commands) {
    for (const auto& c : commands) {
        Step step = Execute(c);
        if (step == Step::Failed) return Outcome::CheckFailed;
        if (step == Step::Quit) break;
    }
    return Outcome::Passed;
}

// Returns an empty string when it finds nothing wrong. The positions follow ParseLine: a key name
// is args[1], after down or up, and a quest name is args[2], after its index.
std::string ScriptRunner::Validate(const ScriptCommand& c) const {
    if (c.verb == "key" && !InputSystem::Get().keyboard().FindKey(c.args[1]))
        return "unknown key '" + c.args[1] + "'";
    if (c.verb == "scene" && !SceneManager::Get().Has(c.args[0])) return "unknown scene '" + c.args[0] + "'";
    if (c.verb == "deck" && content::GameContent::loaded()) {
        const auto& db = content::GameContent::Get();
        if (c.args[0] == "set") {
            for (size_t i = 1; i < c.args.size(); ++i)
                if (!db.FindTile(c.args[i])) return "unknown tile kind '" + c.args[i] + "'";
        } else if (!db.FindQuest(c.args[2])) {
            return "unknown quest '" + c.args[2] + "'";
        }
    }
    return "";
}

ScriptRunner::Step ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    Say("script: line " + std::to_string(c.line) + ": " + why + " (in: " + c.text + ")");
    return Step::Failed;
}

// When the host returns false, WaitUntil stops waiting and the other callers return Step::Quit.
bool ScriptRunner::AdvanceFrame() { return host_.Frame(); }

// The condition is tested before each frame, so one that already holds costs no frame, and again
// at the end so that the last frame counts. With maxFrames 3 that is up to 3 frames and 4 tests.
// If the host stops early, a condition still unmet gives false, which RunTime reports as a failure
// and not as a quit.
bool ScriptRunner::WaitUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!AdvanceFrame()) return done();
    }
    return done();
}

ScriptRunner::Step ScriptRunner::Execute(const ScriptCommand& c) {
    const std::string& v = c.verb;
    if (v == "prefs") return RunPrefs(c);
    if (v == "frames" || v == "seconds" || v == "physics-steps") return RunTime(c);
    if (v == "start" || v == "scene") return RunScene(c);
    if (v == "free" || v == "continue" || v == "mission") return RunGameStart(c);
    if (v == "pointer" || v == "touch2" || v == "key" || v == "wheel") return RunInput(c);
    if (v == "tap-world" || v == "drag-tile-to-world") return RunWorldInput(c);
    if (v == "tap-candidate") return RunTapCandidate(c);
    if (v == "deck") return RunDeck(c);
    if (v == "click") return RunClick(c);
    if (v == "dump") return RunDump(c);
    if (v == "screenshot") return RunScreenshot(c);
    if (v == "expect") return RunExpect(c);
    if (v == "pause" || v == "resume") {
        Engine::Get().SetApplicationPaused(v == "pause");
        return AdvanceFrame() ? Step::Next : Step::Quit;
    }
    if (v == "quit") {
        Engine::Get().Quit();
        return Step::Quit;
    }
    return Fail(c, "unknown command");
}

ScriptRunner::Step ScriptRunner::RunPrefs(const ScriptCommand& c) {
    // delete is tested first because its args end at index 1; for set they are set, KEY, int or
    // text, and the value.
    if (c.args[0] == "delete") PlayerPrefs::DeleteKey(c.args[1]);
    else if (c.args[2] == "int") PlayerPrefs::SetInt(c.args[1], c.Integer(3));
    else PlayerPrefs::SetString(c.args[1], c.args[3]);
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::RunTime(const ScriptCommand& c) {
    if (c.verb == "frames") {
        for (int i = 0; i < c.Integer(0); ++i)
            if (!AdvanceFrame()) return Step::Quit;
    } else if (c.verb == "seconds") {
        // Summed frame times are seldom exact: ten steps of 0.1 in double give 0.9999999999999999,
        // and without the small allowance seconds 1 would run an eleventh frame. seconds 0 runs
        // none.
        const double end = Time::unscaledTime + c.Number(0) - 1e-9;
        while (Time::unscaledTime < end)
            if (!AdvanceFrame()) return Step::Quit;
    } else {
        // The wait counts steps, not frames, and >= lets it end even if one frame makes several
        // steps and passes the target. All the steps have to come within kWaitFrames frames.
        const int64_t target = Time::physicsStepCount + c.Integer(0);
        if (!WaitUntil([&] { return Time::physicsStepCount >= target; }, kWaitFrames))
            return Fail(c, "physics steps do not advance (is time stopped?)");
    }
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::RunScene(const ScriptCommand& c) {
    if (c.verb == "start") {
        SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
        // A fresh launch goes on by itself: to the main menu, or to the scene its save recorded.
        if (!WaitUntil([] {
                auto* s = Engine::Get().activeScene();
                return s && s->name() != screens::SceneNames::START && !SceneManager::Get().loading() &&
                       (!screens::LoadingScreen::instance() || !screens::LoadingScreen::instance()->isLoading());
            }, kWaitFrames))
            return Fail(c, "the start scene did not go on to another scene");
        WaitFirstPhysicsSteps();
        return Step::Next;
    }
    const std::string& name = c.args[0];
    if (auto* loading = screens::LoadingScreen::instance()) loading->LoadScene(name);
    else SceneManager::Get().LoadSceneAsync(name);
    if (!WaitUntil([&] { return SceneSettled(name); }, kWaitFrames)) return Fail(c, "scene '" + name + "' did not load");
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::RunGameStart(const ScriptCommand& c) {
    if (!content::GameContent::loaded()) return Fail(c, "the game has not started");
    const auto& settings = content::GameContent::Get().settings();
    if (c.verb == "free") {
        // Missing arguments come from the settings: free 30 plays with 30 tiles and the settings'
        // number of quests.
        int tiles = c.args.size() > 0 ? c.Integer(0) : settings.startHexAmountFreeGame;
        int quests = c.args.size() > 1 ? c.Integer(1) : settings.numberQuests;
        // As the popup's new game: the old save is erased first, wherever the script stands.
        if (Engine::Get().FindObjectOfType<persistence::DeleteFreeGameSaves>()) {
            screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent.Invoke();
        } else {
            persistence::DeleteFreeGameSaves::EraseSaves();
        }
        screens::GameLaunch::StartFreeGame(tiles, quests);
    } else if (c.verb == "continue") {
        screens::GameLaunch::ContinueFreeGame();
    } else if (!screens::GameLaunch::StartMission(c.Integer(0))) {
        return Fail(c, "mission " + c.args[0] + " cannot be started");
    }
    if (!WaitUntil([] { return SceneSettled(screens::SceneNames::GAME); }, kWaitFrames))
        return Fail(c, "the game scene did not load");
    WaitFirstPhysicsSteps();
    return Step::Next;
}

// Waits for two more physics steps, but for 60 frames at the most. The result is ignored, so a
// scene in which time stands still goes on after those frames instead of failing.
void ScriptRunner::WaitFirstPhysicsSteps() {
    const int64_t target = Time::physicsStepCount + 2;
    WaitUntil([&] { return Time::physicsStepCount >= target; }, 60);
}

ScriptRunner::Step ScriptRunner::RunInput(const ScriptCommand& c) {
    InputSystem& in = InputSystem::Get();
    if (c.verb == "key") {
        if (c.args[0] == "down") in.KeyDown(c.args[1]);
        else in.KeyUp(c.args[1]);
    } else if (c.verb == "wheel") {
        in.MouseWheel({0.0f, static_cast<float>(c.Number(0))});
    } else {
        const glm::vec2 at{static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2))};
        const std::string& phase = c.args[0];
        if (c.verb == "touch2") {
            // A second finger makes the primary pointer a finger too, as on a touch screen.
            if (!usesSecondFinger_) {
                usesSecondFinger_ = true;
                // A press that began with the mouse is handed over to the finger at the same spot.
                // Otherwise the later up would go to a finger that was never down, and the mouse
                // button would stay pressed. RunFile sets the flag ahead, so this matters for
                // commands that arrive through RunStream.
                if (primaryDown_) {
                    in.MouseButtonUp(MouseButton::Left, primaryAt_);
                    in.FingerDown(kPrimaryFinger, primaryAt_);
                }
            }
            if (phase == "down") in.FingerDown(kSecondFinger, at);
            else if (phase == "move") in.FingerMove(kSecondFinger, at);
            else in.FingerUp(kSecondFinger, at);
        } else {
            Pointer(phase, at);
        }
    }
    // One frame follows each event, so a down and an up on neighbouring lines reach the game in
    // different frames.
    return AdvanceFrame() ? Step::Next : Step::Quit;
}

void ScriptRunner::Pointer(const std::string& phase, glm::vec2 at) {
    InputSystem& in = InputSystem::Get();
    if (usesSecondFinger_) {
        if (phase == "down") in.FingerDown(kPrimaryFinger, at);
        else if (phase == "move") in.FingerMove(kPrimaryFinger, at);
        else in.FingerUp(kPrimaryFinger, at);
    } else {
        in.MouseMove(at);
        if (phase == "down") in.MouseButtonDown(MouseButton::Left, at);
        else if (phase == "up") in.MouseButtonUp(MouseButton::Left, at);
    }
    // down sets the flag, move leaves it as it was and up clears it. RunInput needs it, with the
    // position, to hand a held press over to a finger.
    primaryDown_ = phase == "down" || (phase == "move" && primaryDown_);
    primaryAt_ = at;
}

ScriptRunner::Step ScriptRunner::PointerStep(const std::string& phase, glm::vec2 at) {
    Pointer(phase, at);
    return AdvanceFrame() ? Step::Next : Step::Quit;
}

ScriptRunner::Step ScriptRunner::RunWorldInput(const ScriptCommand& c) {
    Camera* camera = Camera::main();
    if (!camera) return Fail(c, "there is no main camera");
    const Vector3 screen = camera->WorldToScreenPoint({c.Number(0), 0.0, c.Number(1)});
    // A point behind the camera still projects to some x and y, but they do not show where it is,
    // so it is refused.
    if (screen.z <= 0.0f) return Fail(c, "the point is behind the camera");
    const glm::vec2 target{screen.x, screen.y};
    if (c.verb == "tap-world") {
        // Moving first gives the game a frame with the pointer over the target before the press.
        // The whole tap takes three frames.
        if (PointerStep("move", target) == Step::Quit || PointerStep("down", target) == Step::Quit) return Step::Quit;
        return PointerStep("up", target);
    }
    board::UIDragAndDropZone* zone = nullptr;
    for (auto* z : Engine::Get().FindObjectsOfType<board::UIDragAndDropZone>())
        if (z->GetComponent<RectTransform>()) zone = z;
    if (!zone) return Fail(c, "there is no tile in hand to drag");
    const glm::vec4 r = zone->GetComponent<RectTransform>()->screenRect();
    // The rectangle is read as x, y, width and height, so this is its centre: 100, 20, 60, 40
    // gives 130, 40.
    const glm::vec2 from{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    if (PointerStep("move", from) == Step::Quit || PointerStep("down", from) == Step::Quit) return Step::Quit;
    // From x 100 to 180 the stops are 110, 120 and so on, and step 8 is the target. The cast
    // avoids integer division, which would give 0 for the first seven steps. The target was
    // projected before the press, so camera movement during the drag is not followed.
    for (int i = 1; i <= kDragSteps; ++i)
        if (PointerStep("move", from + (target - from) * (static_cast<float>(i) / kDragSteps)) == Step::Quit)
            return Step::Quit;
    return PointerStep("up", target);
}

ScriptRunner::Step ScriptRunner::RunTapCandidate(const ScriptCommand& c) {
    Camera* camera = Camera::main();
    if (!camera) return Fail(c, "there is no main camera");
    for (auto* preview : Engine::Get().FindObjectsOfType<board::HexUIPreview>()) {
        if (preview->index != c.Integer(0)) continue;
        const Vector3 screen = camera->WorldToScreenPoint(preview->transform()->position());
        if (screen.z <= 0.0f) return Fail(c, "the candidate is behind the camera");
        const glm::vec2 at{screen.x, screen.y};
        if (PointerStep("move", at) == Step::Quit || PointerStep("down", at) == Step::Quit) return Step::Quit;
        return PointerStep("up", at);
    }
    return Fail(c, "no wild-tile candidate " + c.args[0] + " is shown");
}

ScriptRunner::Step ScriptRunner::RunDeck(const ScriptCommand& c) {
    auto* deck = board::SingletonHexCollection::Instance();
    if (!deck || !content::GameContent::loaded()) return Fail(c, "there is no deck");
    const auto& db = content::GameContent::Get();
    if (c.args[0] == "set") {
        // Entries before currentIndex stay and the rest is replaced: a deck of 10 at index 4 is
        // cut to 4, and two names then make it 6. max keeps a negative index from becoming a huge
        // size_t, and min keeps resize from growing the deck.
        const size_t from = static_cast<size_t>(std::max(0, deck->currentIndex));
        deck->hexesInDeck.resize(std::min(from, deck->hexesInDeck.size()));
        // The three lists run in parallel, entry i of each belonging to the same tile, so they
        // need equal lengths before the loop adds one entry to each.
        deck->questsInDeck.resize(deck->hexesInDeck.size());
        deck->questsConfigsInDeck.resize(deck->hexesInDeck.size());
        for (size_t i = 1; i < c.args.size(); ++i) {
            deck->hexesInDeck.push_back(db.FindTile(c.args[i])->data.Copy());
            deck->questsInDeck.push_back(false);
            deck->questsConfigsInDeck.emplace_back();
        }
    } else {
        // The index counts from the start of the deck, not from currentIndex. The parser has
        // refused negative ones, so testing the upper bound is enough.
        const int index = c.Integer(1);
        if (index >= static_cast<int>(deck->hexesInDeck.size()))
            return Fail(c, "the deck has no entry " + c.args[1] + " (it holds " + std::to_string(deck->hexesInDeck.size()) + ")");
        // The index was checked against hexesInDeck alone, so the quest lists are brought to that
        // length before they are indexed.
        deck->questsInDeck.resize(deck->hexesInDeck.size());
        deck->questsConfigsInDeck.resize(deck->hexesInDeck.size());
        deck->questsInDeck[static_cast<size_t>(index)] = true;
        deck->questsConfigsInDeck[static_cast<size_t>(index)] = db.FindQuest(c.args[2]);
    }
    deck->UpdateHexUIAndData();
    return AdvanceFrame() ? Step::Next : Step::Quit;
}

// Sends a move, a press and a release to the middle of the widget instead of calling it, so the
// click passes through the input system.
ScriptRunner::Step ScriptRunner::RunClick(const ScriptCommand& c) {
    GameObject* widget = FindShownWidget(c.args[0]);
    if (!widget) return Fail(c, "no widget named '" + c.args[0] + "' is shown");
    const glm::vec4 r = widget->GetComponent<RectTransform>()->screenRect();
    const glm::vec2 at{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    if (PointerStep("move", at) == Step::Quit || PointerStep("down", at) == Step::Quit) return Step::Quit;
    return PointerStep("up", at);
}

ScriptRunner::Step ScriptRunner::RunDump(const ScriptCommand& c) {
    const std::string text = DumpText::Of(StateDump::Build());
    // A single - writes to standard output, flushed at once so that a program feeding commands
    // through a pipe can read the answer without delay. Messages go to standard error by default
    // and stay out of the dump.
    if (c.args[0] == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return Step::Next;
    }
    std::ofstream out(c.args[0]);
    if (!out || !(out << text << '\n')) return Fail(c, "cannot write " + c.args[0]);
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::RunScreenshot(const ScriptCommand& c) {
    std::string why;
    if (!host_.Screenshot(c.args[0], why)) return Fail(c, why);
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::RunExpect(const ScriptCommand& c) {
    std::string why;
    // The state is built afresh and no frame runs here, so several expect lines in a row look at
    // the same frame. json::parse throws on bad text, which ParseLine has already refused.
    if (!Expectation::Check(StateDump::Build(), c.args[0], c.args[1], json::parse(c.args[2]), why))
        return Fail(c, "check failed: " + why);
    return Step::Next;
}

}  // namespace hexmoor::automation

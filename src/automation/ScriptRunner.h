#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <istream>
#include <string>
#include <vector>

#include "automation/FrameHost.h"
#include "automation/ScriptCommand.h"

namespace hexmoor::automation {

// Plays a scenario script against the running game and reports how its checks went.
class ScriptRunner {
public:
    enum class Outcome { Passed = 0, CheckFailed = 1, BadScript = 2 };

    explicit ScriptRunner(FrameHost& host) : host_(host) {}

    // A whole file: parsed first, so a bad line is refused before anything runs.
    Outcome RunFile(const std::string& path);
    // Commands as they arrive (standard input): each line is parsed and run in turn.
    Outcome RunStream(std::istream& in);
    Outcome RunCommands(const std::vector<ScriptCommand>& commands);

    // Where messages go (standard error by default).
    std::function<void(const std::string&)> report;

private:
    enum class Step { Next, Failed, Quit };
    Step Execute(const ScriptCommand& command);
    Step Fail(const ScriptCommand& command, const std::string& why);
    bool AdvanceFrame();
    bool WaitUntil(const std::function<bool()>& done, int maxFrames);
    // A scene just loaded runs its first physics steps (the start tile, the first neighbour search).
    void WaitFirstPhysicsSteps();

    Step RunPrefs(const ScriptCommand& c);
    Step RunTime(const ScriptCommand& c);
    Step RunScene(const ScriptCommand& c);
    Step RunGameStart(const ScriptCommand& c);
    Step RunInput(const ScriptCommand& c);
    Step RunWorldInput(const ScriptCommand& c);
    Step RunTapCandidate(const ScriptCommand& c);
    Step RunDeck(const ScriptCommand& c);
    Step RunClick(const ScriptCommand& c);
    Step RunDump(const ScriptCommand& c);
    Step RunScreenshot(const ScriptCommand& c);
    Step RunExpect(const ScriptCommand& c);

    std::string Validate(const ScriptCommand& command) const;
    void Pointer(const std::string& phase, glm::vec2 at);
    Step PointerStep(const std::string& phase, glm::vec2 at);
    void Say(const std::string& message);

    FrameHost& host_;
    bool usesSecondFinger_ = false;  // the primary pointer is then the first finger, not the mouse
    bool primaryDown_ = false;
    glm::vec2 primaryAt_{0.0f};
};

}  // namespace hexmoor::automation

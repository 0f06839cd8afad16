#pragma once
#include <optional>
#include <string>
#include <vector>

#include "automation/ScriptCommand.h"

namespace hexmoor::automation {

// Reads scenario scripts: one command a line, `#` starts a comment. Each command's arguments are
// checked here, so a bad script is refused with its line number before anything runs.
class ScriptParser {
public:
    struct Result {
        std::optional<ScriptCommand> command;  // none for blank and comment lines
        std::string error;                     // "line N: ..." when the line is bad
    };
    static Result ParseLine(const std::string& text, int lineNumber);
    // Parses a whole script; stops at the first bad line.
    static bool ParseAll(const std::string& script, std::vector<ScriptCommand>& out, std::string& error);
    // The verbs the runner knows, for the usage text.
    static const std::vector<std::string>& Verbs();
};

}  // namespace hexmoor::automation

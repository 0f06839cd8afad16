#pragma once
#include <string>
#include <vector>

namespace hexmoor::automation {

// One line of a scenario script, split into its verb and arguments.
struct ScriptCommand {
    int line = 0;
    std::string verb;               // "pointer", "expect", "deck", ...
    std::vector<std::string> args;  // words after the verb; a free-text or JSON tail is one argument
    std::string text;               // the line as written, for messages

    double Number(size_t i) const;  // arguments already validated by the parser
    int Integer(size_t i) const;
};

}  // namespace hexmoor::automation

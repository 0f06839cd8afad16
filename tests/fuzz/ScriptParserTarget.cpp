/*
 * Parses the fuzz bytes as an automation script and checks its expect commands against one fixed
 * state, built once and shared by all runs. The script text is also dumped as a JSON string, which
 * covers input that is not UTF-8.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/DumpText.h"
#include "automation/Expectation.h"
#include "automation/ScriptCommand.h"
#include "automation/ScriptParser.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"

namespace hexmoor::fuzz {

namespace {
// A state of the dump's shape, with a text that is not UTF-8 as a damaged store would give.
const nlohmann::json& State() {
    static const nlohmann::json state = [] {
        auto s = nlohmann::json::parse(R"({"scene":"Game","frame":12,"deck":{"left":29,"current":{"nameId":"forest_deep"}},
            "board":[{"nameId":"a","confirmed":false,"position":[1,0,0]},{"nameId":"b","confirmed":true,"quest":null}],
            "screens":["UIScreenFreeGamePopup"],"prefs":{"CurrentHexIndex":3},"log":[]})");
        // Set after parsing, because the JSON parser refuses text with these bytes.
        s["prefs"]["StartHexID"] = std::string("forest\xff\xfe");
        return s;
    }();
    return state;
}
}  // namespace

int FuzzScriptParser(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::vector<automation::ScriptCommand> commands;
    std::string error;
    automation::ScriptParser::ParseAll(script, commands, error);
    for (const auto& c : commands) {
        if (c.verb != "expect") continue;
        std::string why;
        // Relies on the parser giving an expect command three arguments, the last of them valid
        // JSON; json::parse throws on anything else and would end the run.
        automation::Expectation::Check(State(), c.args[0], c.args[1], nlohmann::json::parse(c.args[2]), why);
    }
    (void)automation::DumpText::Of(nlohmann::json(script));
    platform::Log::Clear();
    return 0;
}

}  // namespace hexmoor::fuzz

#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace hexmoor::automation {

// The check of an `expect POINTER OP VALUE` line against a state dump.
class Expectation {
public:
    // True when it holds; otherwise `why` says what was found.
    static bool Check(const nlohmann::json& state, const std::string& pointer, const std::string& op,
                      const nlohmann::json& expected, std::string& why);
};

}  // namespace hexmoor::automation

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexmoor::platform {

// "Name(a=1,b=false);Other" as written in interaction and processor fields of action definitions.
struct NamedParameters {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    // Returns false (with `error` set) on malformed text.
    static bool ParseList(std::string_view text, std::vector<NamedParameters>& out, std::string& error);
    // A numeric or boolean parameter; false when present but not a number.
    bool Number(std::string_view key, float& value) const;
};

}  // namespace hexmoor::platform

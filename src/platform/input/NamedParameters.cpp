/*
 * Splits text into items at ';', and each item's parenthesized arguments at ',' and '=', keeping
 * names and values as trimmed strings. Values are interpreted only when Number is asked for one,
 * so a bad number passes ParseList and fails later.
 */
#include "platform/input/NamedParameters.h"

#include <cstdlib>

namespace hexmoor::platform {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

// Empty items are skipped, so empty text or a trailing ';' is fine. On failure, out still holds
// the items parsed before the bad one.
bool NamedParameters::ParseList(std::string_view text, std::vector<NamedParameters>& out, std::string& error) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(';', pos);
        // A ';' inside parentheses does not occur in the format, so split plainly.
        std::string_view item = Trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // One past the size ends the loop; a position equal to the size is still valid for substr
        // and gives an empty item.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (item.empty()) continue;
        NamedParameters p;
        const size_t open = item.find('(');
        if (open == std::string_view::npos) {
            p.name = std::string(item);
        } else {
            if (item.back() != ')') {
                error = "missing ')' in '" + std::string(item) + "'";
                return false;
            }
            p.name = std::string(Trim(item.substr(0, open)));
            // For "clamp(min=0,max=1)" open is 5 and the size 18, so 11 characters from index 6
            // remain: "min=0,max=1". The check for ')' above ensures the length cannot go below
            // zero.
            std::string_view args = item.substr(open + 1, item.size() - open - 2);
            size_t a = 0;
            while (a <= args.size()) {
                size_t comma = args.find(',', a);
                std::string_view arg = Trim(args.substr(a, comma == std::string_view::npos ? std::string_view::npos : comma - a));
                a = comma == std::string_view::npos ? args.size() + 1 : comma + 1;
                if (arg.empty()) continue;
                const size_t eq = arg.find('=');
                if (eq == std::string_view::npos) {
                    error = "parameter '" + std::string(arg) + "' of '" + p.name + "' has no value";
                    return false;
                }
                p.parameters.emplace_back(std::string(Trim(arg.substr(0, eq))), std::string(Trim(arg.substr(eq + 1))));
            }
        }
        if (p.name.empty()) {
            error = "empty name in '" + std::string(item) + "'";
            return false;
        }
        out.push_back(std::move(p));
    }
    return true;
}

// An absent key returns true and leaves value alone, so callers set the default beforehand. If a
// key occurs twice, the first one counts.
bool NamedParameters::Number(std::string_view key, float& value) const {
    for (const auto& [k, v] : parameters) {
        if (k != key) continue;
        if (v == "true") value = 1.0f;
        else if (v == "false") value = 0.0f;
        else {
            char* end = nullptr;
            const float f = std::strtof(v.c_str(), &end);
            // The parse must consume the whole text: "2x" stops at the x and fails. Empty text
            // needs its own test, since strtof would stop at once on the terminator and it would
            // pass as 0.
            if (v.empty() || *end != '\0') return false;
            value = f;
        }
        return true;
    }
    return true;
}

}  // namespace hexmoor::platform

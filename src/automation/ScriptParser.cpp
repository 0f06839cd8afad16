/*
 * Turns script text into ScriptCommand values and refuses lines whose shape is wrong. ParseAll
 * cuts the text into lines and hands them to ParseLine, which strips the comment, takes the first
 * word as the verb and checks the remaining words by the rules of that verb. Names that need the
 * running game, such as keys, scenes and tiles, pass unchecked here and are left to
 * ScriptRunner::Validate. ScriptRunner reads the arguments by position without counting them
 * again, so it depends on these checks.
 */
#include "automation/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hexmoor::automation {

namespace {

constexpr size_t kMaxExpectedDepth = 64;

// The whole text has to be one finite number. Comparing ptr with the end refuses a tail, as in
// 12px, and isfinite is needed because from_chars also reads inf and nan.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(v);
}

// Parsing into a long long first lets the range be tested: 3000000000 is read without error and
// then refused, where std::stoi would throw. 1.5 fails because parsing stops at the point.
bool IsInteger(const std::string& s) {
    if (s.empty()) return false;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && ptr == s.data() + s.size() && v >= INT32_MIN && v <= INT32_MAX;
}

// Splits off up to `words` whitespace-separated words; the rest of the line (trimmed) is returned.
// With `quotes`, a word in double quotes may hold spaces (preferences keys such as "Bonus SwapHexes").
std::vector<std::string> Words(const std::string& text, size_t words, std::string* rest, bool quotes = false) {
    // For example, set "Bonus SwapHexes" int 5 with three words and quotes gives set, Bonus
    // SwapHexes and int, and leaves 5 in rest.
    std::vector<std::string> out;
    size_t i = 0;
    while (out.size() < words) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        if (quotes && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close != std::string::npos) {
                out.push_back(text.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        }
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    if (rest) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t end = text.size();
        while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
        *rest = text.substr(i, end - i);
    }
    return out;
}

// Why a JSON pointer cannot address anything in a state dump, or empty. The dump has no empty names
// and no list of more than a billion items.
std::string PointerProblem(const std::string& pointer) {
    // /deck/left gives the tokens deck and left, while /deck/ ends in an empty token and is
    // refused. The empty pointer skips the loop and passes. ParseLine has already made sure of the
    // leading slash.
    for (size_t at = 0; at < pointer.size();) {
        const size_t next = std::min(pointer.find('/', at + 1), pointer.size());
        const std::string token = pointer.substr(at + 1, next - at - 1);
        if (token.empty()) return "an empty name in the JSON pointer " + pointer;
        // Nine digits reach 999999999, so a longer token of digits is refused whatever its value,
        // even with leading zeros.
        if (token.size() > 9 && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "the index " + token + " in the JSON pointer " + pointer + " is too large";
        at = next;
    }
    return {};
}

// How deeply arrays and objects nest in a JSON text (strings skipped).
size_t NestingDepth(const std::string& text) {
    // [1, {"a": "]"}] gives 2, because the bracket inside the string is passed over. The text is
    // not yet known to be JSON, so the depth > 0 test below keeps a stray closing bracket from
    // wrapping the unsigned count.
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string StripComment(const std::string& line) {
    // `#` starts a comment unless it stands inside a JSON string of an expect value.
    bool inString = false;
    // In expect /a == "x#y" # note the first # is kept and the second starts the comment. An
    // unclosed quote counts as a string up to the end of the line.
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}

}  // namespace

// at() throws std::out_of_range if the command has no argument i. The conversions count on text
// that ParseLine has checked.
double ScriptCommand::Number(size_t i) const { return std::stod(args.at(i)); }
int ScriptCommand::Integer(size_t i) const { return std::stoi(args.at(i)); }

// ParseLine and ScriptRunner::Execute compare verbs by themselves and do not read this list, so a
// new verb has to be added in all three places.
const std::vector<std::string>& ScriptParser::Verbs() {
    static const std::vector<std::string> verbs = {
        "prefs", "start", "scene", "free", "continue", "mission", "pointer", "touch2", "key", "wheel",
        "tap-world", "drag-tile-to-world", "tap-candidate", "deck", "click", "frames", "seconds", "physics-steps",
        "pause", "resume", "quit", "dump", "screenshot", "expect"};
    return verbs;
}

ScriptParser::Result ScriptParser::ParseLine(const std::string& raw, int lineNumber) {
    Result r;
    const std::string text = StripComment(raw);
    std::string rest;
    auto head = Words(text, 1, &rest);
    if (head.empty()) return r;
    ScriptCommand cmd;
    cmd.line = lineNumber;
    cmd.verb = head[0];
    cmd.text = raw;
    auto fail = [&](const std::string& why) {
        std::string shown = raw;
        if (shown.size() > 200) shown.replace(200, std::string::npos, "...");
        r.error = "line " + std::to_string(lineNumber) + ": " + why + " (in: " + shown + ")";
        return r;
    };
    const std::string& v = cmd.verb;
    auto words = [&](size_t n, std::string* tail = nullptr) { return Words(rest, n, tail); };
    // Plain split for the verbs with simple words. prefs and expect split rest again themselves,
    // because their last part may hold spaces that must survive.
    auto all = words(64);

    auto expectCount = [&](size_t lo, size_t hi) { return all.size() >= lo && all.size() <= hi; };
    auto numbersFrom = [&](size_t from) {
        for (size_t i = from; i < all.size(); ++i)
            if (!IsNumber(all[i])) return false;
        return true;
    };

    if (v == "start" || v == "continue" || v == "pause" || v == "resume" || v == "quit") {
        if (!all.empty()) return fail("'" + v + "' takes no arguments");
    } else if (v == "prefs") {
        std::string tail;
        auto w = Words(rest, 3, &tail, true);
        if (w.size() >= 2 && w[0] == "delete") {
            if (w.size() != 2 || !tail.empty()) return fail("usage: prefs delete KEY");
            cmd.args = {w[0], w[1]};
        } else if (w.size() == 3 && w[0] == "set" && w[2] == "int") {
            if (!IsInteger(tail)) return fail("prefs set KEY int N needs a 32-bit integer N");
            cmd.args = {w[0], w[1], w[2], tail};
        } else if (w.size() == 3 && w[0] == "set" && w[2] == "text") {
            // The tail is stored as written, inner spaces and quote characters included, and it
            // may be empty.
            cmd.args = {w[0], w[1], w[2], tail};
        } else {
            return fail("usage: prefs set KEY int N | prefs set KEY text T | prefs delete KEY");
        }
        // Returns here because the end of the function would replace args with the plain split,
        // which breaks a quoted key apart.
        r.command = cmd;
        return r;
    } else if (v == "scene" || v == "click" || v == "dump" || v == "screenshot") {
        if (all.size() != 1) return fail("usage: " + v + (v == "scene" ? " NAME" : v == "click" ? " NAME" : " FILE"));
    } else if (v == "free") {
        if (!expectCount(0, 2)) return fail("usage: free [TILES [QUESTS]]");
        // std::stoi runs only after IsInteger has passed, so it cannot throw; the checks of other
        // verbs below rely on the same order.
        for (auto& a : all)
            if (!IsInteger(a) || std::stoi(a) < 0) return fail("free takes non-negative whole numbers");
    } else if (v == "mission") {
        if (all.size() != 1 || !IsInteger(all[0]) || std::stoi(all[0]) < 0) return fail("usage: mission INDEX");
    } else if (v == "pointer" || v == "touch2") {
        if (all.size() != 3 || (all[0] != "down" && all[0] != "move" && all[0] != "up") || !numbersFrom(1))
            return fail("usage: " + v + " down|move|up X Y");
    } else if (v == "key") {
        if (all.size() != 2 || (all[0] != "down" && all[0] != "up")) return fail("usage: key down|up NAME");
    } else if (v == "wheel") {
        if (all.size() != 1 || !numbersFrom(0)) return fail("usage: wheel DY");
    } else if (v == "tap-world" || v == "drag-tile-to-world") {
        if (all.size() != 2 || !numbersFrom(0)) return fail("usage: " + v + " X Z");
    } else if (v == "tap-candidate") {
        if (all.size() != 1 || !IsInteger(all[0]) || std::stoi(all[0]) < 0) return fail("usage: tap-candidate INDEX");
    } else if (v == "deck") {
        if (!all.empty() && all[0] == "set") {
            if (all.size() < 2) return fail("usage: deck set NAMEID ...");
        } else if (!all.empty() && all[0] == "quest") {
            if (all.size() != 3 || !IsInteger(all[1]) || std::stoi(all[1]) < 0) return fail("usage: deck quest INDEX QUESTID");
        } else {
            return fail("usage: deck set NAMEID ... | deck quest INDEX QUESTID");
        }
    } else if (v == "frames" || v == "physics-steps") {
        if (all.size() != 1 || !IsInteger(all[0]) || std::stoi(all[0]) < 0) return fail("usage: " + v + " N (N >= 0)");
    } else if (v == "seconds") {
        if (all.size() != 1 || !IsNumber(all[0]) || std::stod(all[0]) < 0) return fail("usage: seconds S (S >= 0)");
    } else if (v == "expect") {
        std::string tail;
        // The first two words are the pointer and the operator and the tail is the value, so [1,
        // 2] keeps its space.
        auto w = words(2, &tail);
        static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "contains"};
        if (w.size() != 2 || tail.empty()) return fail("usage: expect POINTER OP VALUE");
        if (!w[0].empty() && w[0][0] != '/') return fail("expect needs a JSON pointer such as /deck/left");
        if (std::find(ops.begin(), ops.end(), w[1]) == ops.end())
            return fail("unknown comparison '" + w[1] + "' (== != < <= > >= contains)");
        // The constructor throws on a bad escape: in a JSON pointer ~ has to be followed by 0 or
        // 1.
        try {
            (void)nlohmann::json::json_pointer(w[0]);
        } catch (const std::exception& e) {
            return fail(std::string("bad JSON pointer: ") + e.what());
        }
        if (const std::string problem = PointerProblem(w[0]); !problem.empty()) return fail(problem);
        // Comparing and printing a value recurses: a deep one would overflow the stack.
        if (NestingDepth(tail) > kMaxExpectedDepth)
            return fail("the expected value nests deeper than " + std::to_string(kMaxExpectedDepth) + " levels");
        // ScriptRunner::RunExpect parses this text again without catching anything, so it has to
        // be known as JSON here. A text value therefore needs its quotes.
        if (!nlohmann::json::accept(tail)) return fail("the expected value is not JSON: " + tail);
        cmd.args = {w[0], w[1], tail};
        r.command = cmd;
        return r;
    } else {
        return fail("unknown command '" + v + "'");
    }
    cmd.args = all;
    r.command = cmd;
    return r;
}

// On failure error is set, and out still holds the commands read before the bad line.
bool ScriptParser::ParseAll(const std::string& script, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto r = ParseLine(line, number);
        if (!r.error.empty()) {
            error = r.error;
            return false;
        }
        if (r.command) out.push_back(*r.command);
    }
    return true;
}

}  // namespace hexmoor::automation

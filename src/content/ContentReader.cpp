/*
 * Turns a JSON file into checked values, and whatever is wrong with it into a ContentError that
 * says where. ParseFile makes the document; a reader then wraps one node of it, and Child makes
 * readers for nodes further down. The typed getters fetch through Field, test the JSON type before
 * converting and report through Fail, which adds the file and entry names. Overloads with a
 * fallback use it only for an absent field, so a present but wrong value still fails. Readers
 * refer into the parsed document, which must outlive them.
 */
#include "content/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "platform/files/FileSystem.h"

namespace hexmoor::content {

using nlohmann::json;

namespace {
std::string TypeOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

// Line and column (1-based) of a byte offset.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// An integer node as 32 bits; none when it does not fit (an unsigned above the int64 range would
// otherwise wrap to a small or negative number).
std::optional<int32_t> AsInt32(const json& v) {
    // The parser stores a non-negative integer as unsigned and a negative one as signed, so each
    // kind has its own range test before narrowing. 3000000000 comes here, exceeds 2147483647 and
    // gives none. The caller must have checked that the node is an integer.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    const auto wide = v.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(wide);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

ContentReader::ContentReader(std::string file, std::string entry, const json& node)
    : file_(std::move(file)), entry_(std::move(entry)), node_(node) {}

// `path` is what gets opened, `file` the name that errors carry. The entry name stays empty in
// these errors because no entry has been reached yet.
json ContentReader::ParseFile(const std::filesystem::path& path, const std::string& file) {
    std::string text, error;
    if (!platform::FileSystem::ReadAll(path.string(), text, error))
        throw ContentError(file, "", "cannot read the file " + path.string() + ": " + error);
    // parse_error derives from json::exception, so its handler must come first; behind the general
    // one it would not be reached and the position in `e.byte` would be lost.
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser counts the offending byte as read; point at it.
        const size_t at = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = LineAndColumn(text, at);
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(file, "", "JSON syntax error at line " + std::to_string(line) + ", column " +
                                         std::to_string(column) + ": " + what);
    } catch (const json::exception& e) {
        // A number beyond a double ("number overflow parsing '1e309'") carries no position: find the
        // quoted number in the text.
        std::string what = e.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        std::string where;
        // The number lies between the first and the last quote. With no quote, a single one or
        // nothing between them, the test below fails and the message goes out without a position.
        const size_t open = what.find('\''), close = what.rfind('\'');
        if (open != std::string::npos && close > open + 1) {
            if (const size_t at = text.find(what.substr(open + 1, close - open - 1)); at != std::string::npos) {
                auto [line, column] = LineAndColumn(text, at);
                where = " at line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        }
        throw ContentError(file, "", "JSON value out of range" + where + ": " + what);
    }
}

void ContentReader::Fail(const std::string& reason) const { throw ContentError(file_, entry_, reason); }

// Tests names only: an allowed field that is absent passes here and is left to the getters, which
// demand it or use a fallback.
void ContentReader::ExpectFields(std::initializer_list<const char*> allowed) const {
    if (!node_.is_object()) Fail("must be an object, got " + TypeOf(node_));
    for (const auto& item : node_.items()) {
        const std::string& key = item.key();
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail("unknown field '" + key + "' (known fields: " + list + ")");
        }
    }
}

// A field holding null counts as present, so a getter with a fallback rejects it by type. On a
// node that is no object the answer is false and those getters return their fallback; ExpectFields
// rejects such a node.
bool ContentReader::Has(const char* key) const { return node_.is_object() && node_.contains(key); }

std::string ContentReader::Describe(const char* key) const { return "field '" + std::string(key) + "'"; }

const json& ContentReader::Field(const char* key) const {
    if (!node_.is_object()) Fail("must be an object, got " + TypeOf(node_));
    auto it = node_.find(key);
    if (it == node_.end()) Fail("missing " + Describe(key));
    return *it;
}

std::string ContentReader::String(const char* key) const {
    const json& v = Field(key);
    if (!v.is_string()) Fail(Describe(key) + " must be a text, got " + TypeOf(v));
    std::string s = v.get<std::string>();
    if (s.empty()) Fail(Describe(key) + " must not be empty");
    return s;
}

std::string ContentReader::String(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

// The type is tested before AsInt32, which would cut a fraction off. 2.5 fails here, and so does
// 2.0, because the parser stores it as floating point.
int32_t ContentReader::Int(const char* key) const {
    const json& v = Field(key);
    if (!v.is_number_integer() && !v.is_number_unsigned())
        Fail(Describe(key) + " must be an integer, got " + TypeOf(v));
    const auto value = AsInt32(v);
    if (!value) Fail(Describe(key) + " is out of range");
    return *value;
}

int32_t ContentReader::Int(const char* key, int32_t fallback) const { return Has(key) ? Int(key) : fallback; }

int32_t ContentReader::IntAtLeast(const char* key, int32_t minimum) const {
    const int32_t v = Int(key);
    if (v < minimum)
        Fail(Describe(key) + " must be at least " + std::to_string(minimum) + ", got " + std::to_string(v));
    return v;
}

// `minimum` binds only a value from the file. The fallback is not tested, so a caller can pass -1
// with a minimum of 0 to tell an absent field apart.
int32_t ContentReader::IntAtLeast(const char* key, int32_t minimum, int32_t fallback) const {
    return Has(key) ? IntAtLeast(key, minimum) : fallback;
}

float ContentReader::Float(const char* key, float fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Field(key);
    if (!v.is_number()) Fail(Describe(key) + " must be a number, got " + TypeOf(v));
    // Checked as a double, before narrowing, because converting a value outside float's range is
    // undefined: 1e39 parses as a double but is refused here. Integers are accepted as numbers.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(Describe(key) + " must be a finite number");
    return static_cast<float>(d);
}

// Both ends are allowed. The fallback goes through the same test, unlike in IntAtLeast, so it must
// lie in the range too.
float ContentReader::FloatInRange(const char* key, float minimum, float maximum, float fallback) const {
    const float v = Float(key, fallback);
    if (v < minimum || v > maximum) {
        std::ostringstream s;
        s << Describe(key) << " must lie in " << minimum << ".." << maximum << ", got " << v;
        Fail(s.str());
    }
    return v;
}

bool ContentReader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Field(key);
    if (!v.is_boolean()) Fail(Describe(key) + " must be true or false, got " + TypeOf(v));
    return v.get<bool>();
}

platform::Vector4 ContentReader::Color(const char* key) const {
    const json& v = Field(key);
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) Fail(Describe(key) + " must be #rrggbb or #rrggbbaa, got \"" + s + "\"");
        if (s[0] != '#') Fail(Describe(key) + " must start with #, got \"" + s + "\"");
        // Alpha starts at 1 and stays so when only three components are given. "#ff8000" fills
        // c[0] = 255/255 = 1, c[1] = 128/255 = about 0.5 and c[2] = 0.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) Fail(Describe(key) + " has a bad hex digit in \"" + s + "\"");
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4)
            Fail(Describe(key) + " must hold 3 or 4 components, got " + std::to_string(v.size()));
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Fail(Describe(key) + " components must be numbers");
            const double d = v[i].get<double>();
            // Written as a negated test so that a NaN, for which both comparisons are false, would
            // be refused as well.
            if (!(d >= 0.0 && d <= 1.0)) Fail(Describe(key) + " components must lie in 0..1");
            c[i] = static_cast<float>(d);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(Describe(key) + " must be a colour (#rrggbb or a list of numbers), got " + TypeOf(v));
}

platform::Vector4 ContentReader::Color(const char* key, const platform::Vector4& fallback) const {
    return Has(key) ? Color(key) : fallback;
}

std::vector<std::string> ContentReader::StringList(const char* key) const {
    const json& v = Field(key);
    if (!v.is_array()) Fail(Describe(key) + " must be a list, got " + TypeOf(v));
    std::vector<std::string> out;
    // Entries are numbered from 0 in the message. An empty list is accepted and gives an empty
    // vector.
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string() || v[i].get<std::string>().empty())
            Fail(Describe(key) + " entry " + std::to_string(i) + " must be a non-empty text");
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

std::vector<int32_t> ContentReader::IntList(const char* key) const {
    const json& v = Field(key);
    if (!v.is_array()) Fail(Describe(key) + " must be a list, got " + TypeOf(v));
    std::vector<int32_t> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer() && !v[i].is_number_unsigned())
            Fail(Describe(key) + " entry " + std::to_string(i) + " must be an integer");
        const auto value = AsInt32(v[i]);
        if (!value) Fail(Describe(key) + " entry " + std::to_string(i) + " is out of range");
        out.push_back(*value);
    }
    return out;
}

const json& ContentReader::Array(const char* key) const {
    const json& v = Field(key);
    if (!v.is_array()) Fail(Describe(key) + " must be a list, got " + TypeOf(v));
    return v;
}

const json& ContentReader::Object(const char* key) const {
    const json& v = Field(key);
    if (!v.is_object()) Fail(Describe(key) + " must be an object, got " + TypeOf(v));
    return v;
}

// The new name replaces this reader's entry name rather than extending it, so callers pass the
// full name to be shown.
ContentReader ContentReader::Child(const json& node, const std::string& entry) const {
    return ContentReader(file_, entry, node);
}

}  // namespace hexmoor::content

/*
 * Tests one value of a state dump against an expected one and explains a failure in words. Check
 * resolves the pointer, then picks the comparison by operator: equality goes through Equal,
 * "contains" through Contains, and the rest are ordering tests. Contains relies on HasMembers for
 * partial matches of objects, and both use Equal for single values, so numbers compare alike
 * everywhere. The reason is written only when the check fails; on success the caller's string is
 * left as it was.
 */
#include "automation/Expectation.h"

#include "automation/DumpText.h"

namespace hexmoor::automation {

using nlohmann::json;

namespace {

// Declared ahead because HasMembers calls it and is defined first.
bool Equal(const json& a, const json& b);

// An object holds every member of `part` with an equal value.
bool HasMembers(const json& object, const json& part) {
    // Only the top level is partial: a nested object must match whole, so {"a":{"b":1}} is not
    // found in {"a":{"b":1,"c":2}}. An empty part matches every object.
    for (auto it = part.begin(); it != part.end(); ++it)
        if (!object.contains(it.key()) || !Equal(object[it.key()], it.value())) return false;
    return true;
}

// The meaning depends on the actual value: substring for strings, a matching item for lists, a key
// or a set of members for objects. For example, [{"id":1,"n":2}] contains {"id":1}. Other
// combinations are false.
bool Contains(const json& actual, const json& expected) {
    if (actual.is_string() && expected.is_string())
        return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    if (actual.is_array()) {
        for (const auto& item : actual)
            if (Equal(item, expected) || (item.is_object() && expected.is_object() && HasMembers(item, expected)))
                return true;
        return false;
    }
    if (actual.is_object()) {
        if (expected.is_string()) return actual.contains(expected.get<std::string>());
        if (expected.is_object()) return HasMembers(actual, expected);
    }
    return false;
}

bool Equal(const json& a, const json& b) {
    // 3 and 3.0 are the same number to a reader of the dump.
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

}  // namespace

bool Expectation::Check(const json& state, const std::string& pointer, const std::string& op, const json& expected,
                        std::string& why) {
    const json* found = nullptr;
    // A pointer that is not empty and lacks its leading slash makes the constructor throw; that
    // ends up as "not in the state", like a path that leads nowhere.
    try {
        json::json_pointer ptr(pointer);
        if (state.contains(ptr)) found = &state.at(ptr);
    } catch (const json::exception&) {
        // A token that cannot index what it meets (a name into a list, an index past any size).
    }
    // A missing path fails every operator, "!=" included. A path that holds null does count as
    // found and goes on to the comparison.
    if (!found) {
        why = pointer + " is not in the state";
        return false;
    }
    const json& actual = *found;
    bool ok = false;
    if (op == "==") ok = Equal(actual, expected);
    else if (op == "!=") ok = !Equal(actual, expected);
    else if (op == "contains") ok = Contains(actual, expected);
    else {
        // Ordering needs two numbers or two strings, while "!=" accepts mixed types and is then
        // true.
        bool comparable = (actual.is_number() && expected.is_number()) || (actual.is_string() && expected.is_string());
        if (!comparable) {
            why = pointer + " is " + DumpText::Of(actual) + ", which cannot be compared with " + DumpText::Of(expected);
            return false;
        }
        if (actual.is_number()) {
            double x = actual.get<double>(), y = expected.get<double>();
            ok = op == "<" ? x < y : op == "<=" ? x <= y : op == ">" ? x > y : x >= y;
        } else {
            // Strings are ordered character by character, not by numeric value: "10" < "9" holds.
            const auto& x = actual.get_ref<const std::string&>();
            const auto& y = expected.get_ref<const std::string&>();
            ok = op == "<" ? x < y : op == "<=" ? x <= y : op == ">" ? x > y : x >= y;
        }
    }
    if (!ok) {
        std::string shown = DumpText::Of(actual);
        // The pointer may name a large subtree, so the found value is cut to 400 bytes plus dots;
        // the expected value is printed in full.
        if (shown.size() > 400) {
            shown.resize(400);
            shown += "...";
        }
        why = pointer + " is " + shown + ", expected " + op + " " + DumpText::Of(expected);
    }
    return ok;
}

}  // namespace hexmoor::automation

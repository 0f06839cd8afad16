/*
 * Converts vectors, rotations and vector lists to JSON text and back, and keeps that text as
 * ordinary string preferences. The setters pass ToJson output to PlayerPrefs; the getters share
 * Get, which reads the text, parses it with the matching FromJson and falls back to a default.
 * Number and ReadNumber handle single components for all three kinds, so their treatment of
 * non-finite values applies everywhere.
 */
#include "platform/prefs/CompoundPrefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::platform {

namespace {
using Json = nlohmann::ordered_json;

// The double whose shortest decimal form is the float's own shortest form, so that the JSON text
// says 0.1 rather than 0.10000000149011612 and still reads back as the same float.
Json Number(float f) {
    if (!std::isfinite(f)) return nullptr;  // JSON has no such numbers; they read back as NaN
    // The shortest form of any float, sign and exponent included, fits well within 32 characters,
    // so the conversion results are not checked.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

// Fails on an absent or non-numeric member and leaves out alone. Null counts as a number and gives
// NaN, so a stored infinity also comes back as NaN.
bool ReadNumber(const Json& object, const char* member, float& out) {
    auto it = object.find(member);
    if (it == object.end()) return false;
    if (it->is_null()) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (!it->is_number()) return false;
    out = static_cast<float>(it->get<double>());
    return true;
}

Json VectorJson(const Vector3& v) { return Json{{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}}; }

bool ReadVector(const Json& j, Vector3& v) {
    return j.is_object() && ReadNumber(j, "x", v.x) && ReadNumber(j, "y", v.y) && ReadNumber(j, "z", v.z);
}

bool Parse(std::string_view text, Json& j) {
    // With exceptions turned off, bad syntax yields a discarded value instead of a throw, which
    // lets hand-edited text end in a plain false.
    j = Json::parse(text.begin(), text.end(), nullptr, false);
    return !j.is_discarded();
}

// The fallback is itself passed as the default text, so an absent key runs through the same parser
// and yields the fallback without a warning. The warning is kept for text that is present but does
// not parse, and quotes at most its first 80 bytes.
template <class T>
T Get(std::string_view key, const T& fallback, const char* what) {
    std::string text = PlayerPrefs::GetString(key, CompoundPrefs::ToJson(fallback));
    T value{};
    if (CompoundPrefs::FromJson(text, value)) return value;
    Log::Warning("Preferences: key '" + std::string(key) + "' does not hold " + what + " ('" + text.substr(0, 80) +
                 "'); the default is used");
    return fallback;
}
}  // namespace

std::string CompoundPrefs::ToJson(const Vector3& value) { return VectorJson(value).dump(); }

std::string CompoundPrefs::ToJson(const Quaternion& value) {
    return Json{{"x", Number(value.x)}, {"y", Number(value.y)}, {"z", Number(value.z)}, {"w", Number(value.w)}}.dump();
}

std::string CompoundPrefs::ToJson(const std::vector<Vector3>& value) {
    Json list = Json::array();
    for (const auto& v : value) list.push_back(VectorJson(v));
    return Json{{"list", std::move(list)}}.dump();
}

bool CompoundPrefs::FromJson(std::string_view text, Vector3& value) {
    Json j;
    Vector3 v;
    if (!Parse(text, j) || !ReadVector(j, v)) return false;
    // Assigned only once all three components were read, so a failed parse leaves the caller's
    // value as it was.
    value = v;
    return true;
}

bool CompoundPrefs::FromJson(std::string_view text, Quaternion& value) {
    Json j;
    float x, y, z, w;
    if (!Parse(text, j) || !j.is_object() || !ReadNumber(j, "x", x) || !ReadNumber(j, "y", y) ||
        !ReadNumber(j, "z", z) || !ReadNumber(j, "w", w))
        return false;
    // The constructor takes w first, although the JSON lists it last.
    value = Quaternion(w, x, y, z);
    return true;
}

bool CompoundPrefs::FromJson(std::string_view text, std::vector<Vector3>& value) {
    Json j;
    if (!Parse(text, j) || !j.is_object()) return false;
    auto it = j.find("list");
    if (it == j.end() || !it->is_array()) return false;
    std::vector<Vector3> out;
    out.reserve(it->size());
    for (const auto& item : *it) {
        Vector3 v;
        // One bad item rejects the whole list; out is a local, so the caller's list is not left
        // half filled.
        if (!ReadVector(item, v)) return false;
        out.push_back(v);
    }
    value = std::move(out);
    return true;
}

Vector3 CompoundPrefs::GetVector3(std::string_view key) { return Get(key, Vector3(0, 0, 0), "a Vector3"); }
void CompoundPrefs::SetVector3(std::string_view key, const Vector3& value) { PlayerPrefs::SetString(key, ToJson(value)); }

Quaternion CompoundPrefs::GetQuaternion(std::string_view key) { return Get(key, kIdentityRotation, "a Quaternion"); }
void CompoundPrefs::SetQuaternion(std::string_view key, const Quaternion& value) {
    PlayerPrefs::SetString(key, ToJson(value));
}

std::vector<Vector3> CompoundPrefs::GetVector3List(std::string_view key) {
    return Get(key, std::vector<Vector3>{}, "a list of Vector3");
}
void CompoundPrefs::SetVector3List(std::string_view key, const std::vector<Vector3>& value) {
    PlayerPrefs::SetString(key, ToJson(value));
}

}  // namespace hexmoor::platform

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// Stores vectors, rotations and lists of vectors as compact JSON texts in the preferences store:
//   Vector3        {"x":1.5,"y":0.0,"z":-2.0}
//   Quaternion     {"x":0.0,"y":0.0,"z":0.0,"w":1.0}
//   list of Vector3 {"list":[{"x":..,"y":..,"z":..},...]}
// Each component is written with the fewest digits that read back as the same float, so values round-
// trip exactly. An absent key reads as (0,0,0), the identity rotation or an empty list; a text that is
// not such a value (hand-edited store) is logged and reads as the same default.
class CompoundPrefs {
public:
    static Vector3 GetVector3(std::string_view key);
    static void SetVector3(std::string_view key, const Vector3& value);
    static Quaternion GetQuaternion(std::string_view key);
    static void SetQuaternion(std::string_view key, const Quaternion& value);
    static std::vector<Vector3> GetVector3List(std::string_view key);
    static void SetVector3List(std::string_view key, const std::vector<Vector3>& value);

    // The texts themselves, and their parsers (false when the text is not such a value).
    static std::string ToJson(const Vector3& value);
    static std::string ToJson(const Quaternion& value);
    static std::string ToJson(const std::vector<Vector3>& value);
    static bool FromJson(std::string_view text, Vector3& value);
    static bool FromJson(std::string_view text, Quaternion& value);
    static bool FromJson(std::string_view text, std::vector<Vector3>& value);
};

}  // namespace hexmoor::platform

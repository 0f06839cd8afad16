/*
 * Feeds one input to the CompoundPrefs::FromJson overloads for a vector, a quaternion and a list
 * of vectors. Whatever is accepted goes back through ToJson, so a value that parses must also be
 * writable.
 */
#include <string_view>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/prefs/CompoundPrefs.h"

namespace hexmoor::fuzz {

int FuzzCompoundValues(const uint8_t* data, size_t size) {
    using platform::CompoundPrefs;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Vector3 v;
    if (CompoundPrefs::FromJson(text, v)) (void)CompoundPrefs::ToJson(v);
    platform::Quaternion q;
    if (CompoundPrefs::FromJson(text, q)) (void)CompoundPrefs::ToJson(q);
    std::vector<platform::Vector3> list;
    if (CompoundPrefs::FromJson(text, list)) (void)CompoundPrefs::ToJson(list);
    platform::Log::Clear();
    return 0;
}

}  // namespace hexmoor::fuzz

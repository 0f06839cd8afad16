/*
 * Holds the table that ties each target function to the folder name of its inputs, built on the
 * first call and shared by later ones.
 */
#include "fuzz/FuzzTargets.h"

#include "platform/core/Log.h"

namespace hexmoor::fuzz {

const std::vector<FuzzTarget>& FuzzTargetList() {
    static const std::vector<FuzzTarget> targets = {
        {"save_file_reader", FuzzSaveFileReader}, {"compound_values", FuzzCompoundValues},
        {"script_parser", FuzzScriptParser},      {"prefs_store", FuzzPrefsStore},
        {"content_loading", FuzzContentLoading},
    };
    return targets;
}

void QuietForFuzzing() { platform::Log::SetEcho(false, false); }

}  // namespace hexmoor::fuzz

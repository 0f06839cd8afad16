#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace hexmoor::automation {

// JSON as text for a reader of the run. Stored texts may hold bytes that are not UTF-8 (a damaged
// store, an SQLite message quoting them): they are shown as U+FFFD instead of aborting the dump.
struct DumpText {
    static std::string Of(const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace hexmoor::automation

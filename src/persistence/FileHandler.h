#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/JsonHelper.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/FileSystem.h"

namespace hexmoor::persistence {

// Records and lists of records as JSON files in the persistent-data directory. T converts through
// nlohmann::json's to_json/from_json. Failures are logged and come back as false / none / empty.
template <class T>
class FileHandler {
public:
    static std::string GetPath(const std::string& filename) {
        return platform::DataDirectory::persistentDataPath() + "/" + filename;
    }

    // Creates or replaces the file; false when it could not be written (the file then keeps its old
    // content, as it is replaced atomically).
    static bool WriteFile(const std::string& path, const std::string& content) {
        std::string error;
        if (platform::FileSystem::WriteAtomically(path, content, error)) return true;
        platform::Log::Error("Cannot write " + path + ": " + error);
        return false;
    }

    // The whole text, or the empty text when there is no file (or it cannot be read, logged).
    static std::string ReadFile(const std::string& path) {
        if (!platform::FileSystem::Exists(path)) return {};
        std::string text, error;
        if (!platform::FileSystem::ReadAll(path, text, error)) {
            platform::Log::Error("Cannot read " + path + ": " + error);
            return {};
        }
        return text;
    }

    static bool SaveToJSON(const T& toSave, const std::string& filename) {
        return WriteFile(GetPath(filename), nlohmann::ordered_json(toSave).dump());
    }
    static bool SaveToJSON(const std::vector<T>& toSave, const std::string& filename) {
        return WriteFile(GetPath(filename), JsonHelper::ToJson(toSave, true));
    }

    // None for a missing or empty file, for "{}", and for a text that does not hold a T (logged).
    static std::optional<T> ReadFromJSON(const std::string& filename) {
        std::string text = ReadFile(GetPath(filename));
        if (text.empty() || text == "{}") return std::nullopt;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            platform::Log::Error("Cannot read a record from " + GetPath(filename) + ": " + e.what());
            return std::nullopt;
        }
    }

    // Empty for a missing or empty file, for "{}", and for a text that is not a list file (logged).
    static std::vector<T> ReadListFromJSON(const std::string& filename) {
        std::string text = ReadFile(GetPath(filename));
        if (text.empty() || text == "{}") return {};
        try {
            return JsonHelper::FromJson<T>(text);
        } catch (const nlohmann::json::exception& e) {
            platform::Log::Error("Cannot read a list from " + GetPath(filename) + ": " + e.what());
            return {};
        }
    }
};

}  // namespace hexmoor::persistence

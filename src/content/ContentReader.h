#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Rotation.h"

namespace hexmoor::content {

// Typed, checked access to one JSON entry of a content file. Every failure throws a ContentError
// naming the file, the entry and the reason.
class ContentReader {
public:
    ContentReader(std::string file, std::string entry, const nlohmann::json& node);

    // Parses a whole content file; a missing file or a syntax error (with its line and column) fails.
    static nlohmann::json ParseFile(const std::filesystem::path& path, const std::string& file);

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    const nlohmann::json& node() const { return node_; }

    [[noreturn]] void Fail(const std::string& reason) const;

    // The entry must be an object holding only these fields (a misspelt field is an error, not a
    // silently ignored one).
    void ExpectFields(std::initializer_list<const char*> allowed) const;
    bool Has(const char* key) const;

    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    int32_t Int(const char* key) const;
    int32_t Int(const char* key, int32_t fallback) const;
    // Required integer at least `minimum`.
    int32_t IntAtLeast(const char* key, int32_t minimum) const;
    int32_t IntAtLeast(const char* key, int32_t minimum, int32_t fallback) const;
    float Float(const char* key, float fallback) const;
    float FloatInRange(const char* key, float minimum, float maximum, float fallback) const;
    bool Bool(const char* key, bool fallback) const;
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] with components in 0..1.
    platform::Vector4 Color(const char* key) const;
    platform::Vector4 Color(const char* key, const platform::Vector4& fallback) const;
    std::vector<std::string> StringList(const char* key) const;
    std::vector<int32_t> IntList(const char* key) const;

    // The array under `key` (required), each element as a reader named "<key>[i]" plus `label(i)`.
    const nlohmann::json& Array(const char* key) const;
    const nlohmann::json& Object(const char* key) const;
    ContentReader Child(const nlohmann::json& node, const std::string& entry) const;

private:
    const nlohmann::json& Field(const char* key) const;
    std::string Describe(const char* key) const;

    std::string file_;
    std::string entry_;
    const nlohmann::json& node_;
};

}  // namespace hexmoor::content

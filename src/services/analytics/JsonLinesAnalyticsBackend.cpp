/*
 * Writes analytics calls as JSON lines to a file in the given directory. The setters and LogEvent
 * each build one object and pass it to Append, which drops it while collection is off, as it is at
 * first. Append holds mutex_ for the whole write, so lines from the check thread and the main
 * thread do not mix.
 */
#include "services/analytics/JsonLinesAnalyticsBackend.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace hexmoor::services {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::string directory, uint64_t maxBytes)
    : directory_(std::move(directory)), maxBytes_(maxBytes) {}

// The check thread uses this object, so it has to end before the members go.
JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() { WaitForCheck(); }

void JsonLinesAnalyticsBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Assigning to a thread that is still joinable would end the program, so an earlier check is
    // joined first.
    WaitForCheck();
    check_ = std::thread([this, done = std::move(done)] { done(Check()); });
}

void JsonLinesAnalyticsBackend::WaitForCheck() {
    // A callback may get here on the check thread itself, and a thread cannot join itself.
    if (check_.joinable() && check_.get_id() != std::this_thread::get_id()) check_.join();
}

DependencyStatus JsonLinesAnalyticsBackend::Check() {
    std::error_code error;
    fs::create_directories(directory_, error);
    // Append mode creates a missing file and keeps the lines of an existing one; a directory error
    // shows up here as a failed open.
    std::ofstream probe(FilePath(), std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
}

void JsonLinesAnalyticsBackend::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex_);
        collecting_ = true;  // the change itself is recorded
    }
    // Append locks mutex_ itself, so the lock above has to be released first.
    Append(json{{"time", UtcNow()}, {"collection", enabled}}.dump());
    std::lock_guard lock(mutex_);
    collecting_ = enabled;
}

void JsonLinesAnalyticsBackend::SetUserProperty(const std::string& name, const std::string& value) {
    Append(json{{"time", UtcNow()}, {"userProperty", {{"name", name}, {"value", value}}}}.dump());
}

void JsonLinesAnalyticsBackend::SetSessionTimeoutSeconds(int seconds) {
    Append(json{{"time", UtcNow()}, {"sessionTimeoutSeconds", seconds}}.dump());
}

void JsonLinesAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    json values = json::object();
    for (const AnalyticsParameter& p : parameters) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    Append(json{{"time", UtcNow()}, {"event", name}, {"parameters", values}}.dump());
}

void JsonLinesAnalyticsBackend::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!collecting_) return;
    const std::string path = FilePath();
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // The 1 counts the newline. With maxBytes_ at 1000 and 950 bytes stored, a 49-byte line just
    // fits, and a 50-byte one moves the file first. An empty file stays, so a line longer than the
    // limit is still written.
    if (!error && size > 0 && size + line.size() + 1 > maxBytes_) fs::rename(path, directory_ + "/" + ROTATED_NAME, error);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) platform::Log::Warning("Analytics: cannot write " + path);
}

}  // namespace hexmoor::services

/*
 * Keeps pending notifications in a list that is mirrored to a JSON file, and hands out those that
 * have come due. Initialize loads the list; scheduling, rescheduling and cancelling change it and
 * save it again. Poll takes due entries out, saves, then raises the events, and its first run
 * treats what it finds as left from before the start. The shown list lives in memory only.
 */
#include "services/notifications/LocalNotificationManager.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace hexmoor::services {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Log;

namespace {
// The delivery time is stored in whole seconds since the clock's epoch, so a fraction of a second
// is lost on reload; a missing id becomes null.
json ToJson(const GameNotification& n) {
    return json{{"id", n.id ? json(*n.id) : json(nullptr)},
                {"title", n.title},
                {"body", n.body},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"data", n.data},
                {"deliveryTime", std::chrono::duration_cast<std::chrono::seconds>(n.deliveryTime.time_since_epoch()).count()},
                {"badgeNumber", n.badgeNumber},
                {"reschedule", n.reschedule}};
}

// Fields read with at() are required and throw when absent, which makes Load give up the whole
// file; those read with value() have a default.
GameNotification FromJson(const json& j) {
    GameNotification n;
    if (!j.at("id").is_null()) n.id = j.at("id").get<int32_t>();
    n.title = j.at("title").get<std::string>();
    n.body = j.at("body").get<std::string>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.data = j.value("data", "");
    n.deliveryTime = GameNotification::Clock::time_point(std::chrono::seconds(j.at("deliveryTime").get<int64_t>()));
    n.badgeNumber = j.value("badgeNumber", 0);
    n.reschedule = j.value("reschedule", false);
    return n;
}
}  // namespace

LocalNotificationManager::LocalNotificationManager(std::string directory) : directory_(std::move(directory)) {}

void LocalNotificationManager::Initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
    initialized_ = true;
    Load();
}

std::optional<GameNotification> LocalNotificationManager::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return GameNotification{};
}

GameNotification& LocalNotificationManager::ScheduleNotification(const GameNotification& notification) {
    // Adds without looking for the same id, so a caller that wants one entry per id cancels first.
    pending_.push_back(notification);
    Save();
    return pending_.back();
}

void LocalNotificationManager::SetReschedule(GameNotification& pending, bool on) {
    pending.reschedule = on;
    Save();
}

void LocalNotificationManager::CancelNotification(std::optional<int32_t> id) {
    // Two empty ids compare equal, so an empty id removes the entries that have none. The file is
    // written only if something was removed.
    if (std::erase_if(pending_, [&](const GameNotification& n) { return n.id == id; }) > 0) Save();
}

void LocalNotificationManager::DismissNotification(std::optional<int32_t> id) {
    std::erase_if(shown_, [&](const GameNotification& n) { return n.id == id; });
}

void LocalNotificationManager::Poll() {
    if (!initialized_) return;
    const auto now = clock();
    // A call before initialisation returns above and leaves firstPoll_ set; the first real one
    // clears it even if nothing is due.
    const bool atStart = firstPoll_;
    firstPoll_ = false;
    // Due entries are copied out, so handlers may schedule or cancel without disturbing the loop
    // that calls them.
    std::vector<GameNotification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->deliveryTime <= now) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    // Stored before the events are raised, so that an entry does not come back if the game ends in
    // a handler.
    Save();
    for (const GameNotification& n : due) {
        // With the default expiry of 168 hours, an entry 168 hours late is still delivered at the
        // start and one 169 hours late expires; later polls do not check lateness.
        if (atStart && now - n.deliveryTime > expiry) {
            OnNotificationExpired.Invoke(n);
            continue;
        }
        if (atStart) shown_.push_back(n);
        OnNotificationDelivered.Invoke(n);
        if (!atStart) OnNotificationReceived.Invoke(n);
    }
}

void LocalNotificationManager::Load() {
    pending_.clear();
    const std::string path = FilePath();
    std::ifstream in(path);
    if (!in) return;
    try {
        const json root = json::parse(in);
        for (const json& entry : root.at("pending")) pending_.push_back(FromJson(entry));
    } catch (const std::exception& e) {
        // Entries read before the bad one are dropped too, so the list holds either the whole file
        // or nothing.
        pending_.clear();
        std::error_code error;
        fs::rename(path, path + ".corrupt", error);
        Log::Error("LocalNotificationManager: " + path + " is unreadable (" + e.what() +
                   "); moved aside, no notification is pending");
    }
}

void LocalNotificationManager::Save() {
    json list = json::array();
    for (const GameNotification& n : pending_) list.push_back(ToJson(n));
    std::error_code error;
    fs::create_directories(directory_, error);
    const std::string path = FilePath();
    // Written beside and moved over, so that a crash mid-write keeps the previous list.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json{{"pending", list}}.dump(1) << '\n';
        if (!out) {
            Log::Error("LocalNotificationManager: cannot write " + temporary);
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error) Log::Error("LocalNotificationManager: cannot replace " + path + ": " + error.message());
}

}  // namespace hexmoor::services

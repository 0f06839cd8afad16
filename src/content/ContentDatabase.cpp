/*
 * Answers lookups by id over the content records, builds the per-mission goal lists, and unloads
 * all the assets together when the content is dropped.
 */
#include "content/ContentDatabase.h"

#include "platform/core/Engine.h"

namespace hexmoor::content {

board::CellOfWorldDataConfig* ContentDatabase::FindTile(std::string_view nameId) const {
    auto it = tileById_.find(std::string(nameId));
    return it == tileById_.end() ? nullptr : it->second;
}

chains::QuestHexDataConfig* ContentDatabase::FindQuest(std::string_view questID) const {
    auto it = questById_.find(std::string(questID));
    return it == questById_.end() ? nullptr : it->second;
}

std::vector<std::vector<platform::Ref<chains::GlobalMissionConfig>>> ContentDatabase::allGlobalMapMissions() const {
    std::vector<std::vector<platform::Ref<chains::GlobalMissionConfig>>> out;
    out.reserve(missions_.size());
    for (const MissionEntry& m : missions_) out.emplace_back(m.goals.begin(), m.goals.end());
    return out;
}

// The assets are unloaded before the reset because assets_ is the list that says what to unload;
// the reset then clears the raw pointers to them.
void ContentDatabase::Release() {
    auto& engine = platform::Engine::Get();
    for (const auto& ref : assets_)
        if (platform::Asset* asset = ref.get()) engine.UnloadAsset(asset);
    *this = ContentDatabase{};
}

}  // namespace hexmoor::content

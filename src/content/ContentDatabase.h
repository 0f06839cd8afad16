#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/HexSideData.h"
#include "chains/GlobalMissionConfig.h"
#include "chains/HexesRecipesCollectionConfig.h"
#include "chains/QuestHexDataConfig.h"
#include "content/ContentSettings.h"
#include "content/MissionEntry.h"
#include "platform/core/Ref.h"
#include "content/TutorialConfig.h"
#include "platform/audio/AudioMixer.h"
#include "services/sound/AudioData.h"
#include "services/SkinsData.h"
#include "services/sound/SoundMoments.h"

namespace hexmoor::content {

// The designer data of the game, loaded and checked. Every configuration record is an engine asset
// (a loaded object, kept loaded); the database hands out typed lists of them. The assets belong to
// the engine: the database is valid until they are unloaded (Release, or Engine::Reset).
class ContentDatabase {
public:
    using SideType = board::HexSideData::SideType;

    // Side kinds, one per SideType.
    board::HexSideData* sideKind(SideType type) const { return sideKinds_[static_cast<size_t>(type)]; }
    const std::vector<board::HexSideData*>& sideKinds() const { return sideKinds_; }
    // The connectors a side of this kind gets on a tile that does not list its own.
    const std::vector<SideType>& defaultConnectors(SideType type) const {
        return defaultConnectors_[static_cast<size_t>(type)];
    }

    // Every tile kind in file order, the free-play set (GameSettings.freeModeHexes), and the bonus tile
    // (all sides Bonus, the deck's bonusHexPrefub).
    const std::vector<board::CellOfWorldDataConfig*>& tileKinds() const { return tiles_; }
    board::CellOfWorldDataConfig* FindTile(std::string_view nameId) const;
    const std::vector<platform::Ref<board::CellOfWorldDataConfig>>& freeModeHexes() const { return freeModeHexes_; }
    board::CellOfWorldDataConfig* bonusHex() const { return bonusHex_; }

    // Quests by the kind of side they are about (the deck's `quests`).
    const std::map<SideType, std::vector<platform::Ref<chains::QuestHexDataConfig>>>& quests() const { return quests_; }
    chains::QuestHexDataConfig* FindQuest(std::string_view questID) const;

    // Missions of the map in order, with their map-button values.
    const std::vector<MissionEntry>& missions() const { return missions_; }
    // GameSettings.allGlobalMapMissions: per mission, its goal configurations in order.
    std::vector<std::vector<platform::Ref<chains::GlobalMissionConfig>>> allGlobalMapMissions() const;
    const std::vector<int32_t>& levelsWithTutorial() const { return levelsWithTutorial_; }

    chains::HexesRecipesCollectionConfig* recipes() const { return recipes_; }
    services::SkinsData* skins() const { return skins_; }
    services::AudioData* audio() const { return audio_; }
    // The mixer with the groups the clips are routed to.
    platform::AudioMixer* audioMixer() const { return audioMixer_; }
    const services::SoundMoments& soundMoments() const { return soundMoments_; }
    TutorialConfig* tutorial() const { return tutorial_; }
    const ContentSettings& settings() const { return settings_; }

    // Every phrase key the content shows, sorted, without repeats.
    const std::vector<std::string>& phraseKeys() const { return phraseKeys_; }
    const std::vector<platform::Ref<platform::Asset>>& assets() const { return assets_; }

    // Unloads every asset of the database from the engine and empties it.
    void Release();

private:
    friend class ContentLoader;

    std::vector<board::HexSideData*> sideKinds_;
    std::vector<std::vector<SideType>> defaultConnectors_;
    std::vector<board::CellOfWorldDataConfig*> tiles_;
    std::unordered_map<std::string, board::CellOfWorldDataConfig*> tileById_;
    std::vector<platform::Ref<board::CellOfWorldDataConfig>> freeModeHexes_;
    board::CellOfWorldDataConfig* bonusHex_ = nullptr;
    std::map<SideType, std::vector<platform::Ref<chains::QuestHexDataConfig>>> quests_;
    std::unordered_map<std::string, chains::QuestHexDataConfig*> questById_;
    std::vector<MissionEntry> missions_;
    std::vector<int32_t> levelsWithTutorial_;
    chains::HexesRecipesCollectionConfig* recipes_ = nullptr;
    services::SkinsData* skins_ = nullptr;
    services::AudioData* audio_ = nullptr;
    platform::AudioMixer* audioMixer_ = nullptr;
    services::SoundMoments soundMoments_;
    TutorialConfig* tutorial_ = nullptr;
    ContentSettings settings_;
    std::vector<std::string> phraseKeys_;
    std::vector<platform::Ref<platform::Asset>> assets_;
};

}  // namespace hexmoor::content

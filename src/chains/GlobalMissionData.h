#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/HexSideData.h"
#include "chains/GlobalMissionType.h"
#include "platform/core/Ref.h"

namespace hexmoor::chains {

// One goal of a map mission: build chains of given lengths, complete quests, or reach a score.
class GlobalMissionData {
public:
    using SideType = board::HexSideData::SideType;
    using StartDeck = std::vector<platform::Ref<board::CellOfWorldDataConfig>>;

    // Phrase key describing the goal, and the name of the token carrying its progress.
    std::string missionID;
    GlobalMissionType missionType = GlobalMissionType::BuildChain;
    // BuildChain: one type for one chain and for two chains of one type; three (first city, road,
    // second city) for connected chains. Shared between copies, as are the two lists below.
    std::shared_ptr<std::vector<SideType>> sideType = std::make_shared<std::vector<SideType>>();
    // BuildChain: the required tile counts, position for position with the chains.
    std::shared_ptr<std::vector<int32_t>> chainLengths = std::make_shared<std::vector<int32_t>>();
    // BuildChain: two chains connected through a road chain.
    bool isMultipleChains = false;
    // BuildChain: the two longest chains of one type (when isMultipleChains is false).
    bool isMultipleChainsWithoutRoads = false;
    int32_t questsAmount = 0;
    int32_t scoresAmount = 0;
    // For designers; named in configuration error messages.
    std::string questDescription;
    // Sprite names of the goal's icon in the popup, plain and once reached.
    std::string missionIcon;
    std::string missionIconCompleted;
    // The tiles of the mission's starting deck.
    std::shared_ptr<StartDeck> startDeck = std::make_shared<StartDeck>();

    // Every field copied by value or by reference: the three lists are shared with the source.
    std::shared_ptr<GlobalMissionData> Copy() const { return std::make_shared<GlobalMissionData>(*this); }
};

}  // namespace hexmoor::chains

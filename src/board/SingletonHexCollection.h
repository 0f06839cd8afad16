#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "board/AssetSingleton.h"
#include "board/CellOfWorldData.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/HexSideData.h"
#include "chains/QuestHexDataConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

class HexOfWorld;
class UIHexPreview;
class UIHexesCounter;

// The deck: the tiles the player will lay, in dealing order, with the quests that ride on some of
// them, and the position of the tile in hand. Dealt again by Init for every game.
class SingletonHexCollection : public AssetSingleton<SingletonHexCollection> {
public:
    using DataPtr = std::shared_ptr<CellOfWorldData>;
    using QuestRef = platform::Ref<chains::QuestHexDataConfig>;

    // 1-based position of the first quest tile of a deal.
    static constexpr int32_t INDEX_FIRST_HEX_WITH_QUEST = 3;
    // The most tiles the deck holds in hand: a stored or scripted count beyond it (a damaged
    // "RemainsNumberHexes", `free 2147483647`) would deal billions of tiles and run out of memory.
    static constexpr int32_t kMaxHexesLeft = 10000;

    int32_t startHexAmount = 0;
    int32_t currentIndex = 0;
    // The kinds that can be drawn, in a fixed order.
    std::vector<platform::Ref<CellOfWorldDataConfig>> hexesAvailable;
    // Designer data: the quests a tile can get, by the kind of the side they are about.
    std::map<HexSideData::SideType, std::vector<QuestRef>> quests;
    // The deck itself, in dealing order: copies of the kinds' records, which the tiles dealt
    // together share by kind. They are read and copied (a cell takes its own), never changed in
    // place: put a new copy in a place to change it.
    std::vector<DataPtr> hexesInDeck;
    // Per deck position: the quest of that tile or none, and whether it carries one.
    std::vector<QuestRef> questsConfigsInDeck;
    std::vector<bool> questsInDeck;
    platform::Ref<UIHexPreview> currentHex;
    platform::Ref<UIHexPreview> nextHex;
    platform::Ref<UIHexesCounter> textHexsLeft;
    int32_t startQuestsAmount = 3;
    int32_t numberSpacesBetweenQuests = 0;
    int32_t firstSpaces = 0;
    platform::Ref<CellOfWorldDataConfig> bonusHexPrefub;
    bool isTutorial = false;
    int32_t indexFirstLevelWithRiver = 8;
    // Designer data of the tutorial: the quest put first into the second mission's deck, and the
    // tile handed out there when the deck is empty and by the replace bonus.
    QuestRef questTutorial;
    platform::Ref<CellOfWorldDataConfig> hexToReplaceBonusButton;

    // After the index advanced in free play (the free-game save counts the tiles laid).
    static inline platform::Event<> IncreasingCurrentHexIndex;
    // Init switched the tutorial back on for the river mission.
    static inline platform::Event<> UpdateIsTutorialEvent;
    // At the end of every AddHexes: the tile-in-hand panel shows only while tiles are left.
    static inline platform::Event<> CheckingStatusUIHexPreviewCurrentEvent;

    ~SingletonHexCollection() override;

    // Rebuilds the deck for the game about to be played.
    void Init();
    // Deals `amount` more tiles at the end of the deck.
    void AddHexes(int32_t amount);

    DataPtr GetCurrentHexData() const;
    DataPtr GetNextHexData() const;
    bool isCurrentHexQuest() const;
    bool isNextHexQuest() const;
    chains::QuestHexDataConfig* GetCurrentHexQuestConfig() const;
    chains::QuestHexDataConfig* GetNextHexQuest() const;
    // The record of the tile in hand as the current-tile picture shows it (with the player's turns);
    // the deck's own record when there is no picture; none when the deck is exhausted.
    DataPtr GetCurentHexDatafromPreview() const;
    int32_t LeftHexsInDeck() const;

    // Handlers that advance the deck after a tile was laid or overlaid, in this order.
    void ChangeCurrentHexIndex(HexOfWorld* hex);
    void UpdateHexUIAndData(HexOfWorld* hex);
    // Refreshes the current and next pictures and the tiles-left counter.
    void UpdateHexUIAndData();

    // Top-of-deck operations of the bonuses.
    void AddBonusHexOnTop();
    void RemoveBonusHexOnTop();
    void ReplaceTopHex();

    // Scripted additions after a wrong placement in a tutorial mission.
    void AddLastHexInTutorialLevel1();
    void AddHexInTutorialLevel2();
    void AddLastHexInTutorialLevel2(CellOfWorldDataConfig* lastHex);
    void AddHexInTutorialLevel9();
    void AddLastHexInTutorialLevel9();

    // Fills hexesAvailable with the tile set of the game about to be played.
    void InitStartHexesInDeck();
    // Deals the start deck (the stored remainder when free play resumes).
    void GenerateRandomHexesDeck();
    // A kind drawn by weight from hexesAvailable; none when the total weight is 0.
    CellOfWorldDataConfig* GetRandomDataConfig() const;
    int32_t GetSumWeight() const;
    // The half-open range [low, high) of draw values of each entry of hexesAvailable.
    std::vector<std::pair<int32_t, int32_t>> GetHexsConfigDiapasones() const;
    // Draws the candidate quest of one dealt tile and fills its quest slot.
    void AddQuestsInLevel(CellOfWorldDataConfig* randomHex);
    // A random quest about the kind of a random side of `hexData` that is not Nothing, or none.
    static chains::QuestHexDataConfig* FindRandomQuest(const CellOfWorldData& hexData,
                                                      const std::map<HexSideData::SideType, std::vector<QuestRef>>& quests);

private:
    // Brings a start size from `source` that is negative or beyond kMaxHexesLeft into range, saying so.
    void BoundStartHexAmount(std::string_view source);
    // Stores the tiles left in hand as "RemainsNumberHexes" in free play.
    void StoreRemainsInFreePlay() const;
    int32_t QuestSpacing() const;
    void InsertTileCopy(size_t position, const CellOfWorldDataConfig* kind);
    void FindPreviews();
    void SubscribeToBoard();
    void UnsubscribeAll();
    void OnBoardTileAdded(HexOfWorld* hex);
    void ShowOnPreview(UIHexPreview* preview, const DataPtr& tile, bool isQuest, chains::QuestHexDataConfig* quest);
};

}  // namespace hexmoor::board

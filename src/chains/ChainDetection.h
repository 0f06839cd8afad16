#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "chains/BasicChainDetection.h"
#include "chains/Chain.h"
#include "chains/ChainCellAccessHexOfWorld.h"
#include "chains/ChainList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::chains {

// The chain tracker of the game scene: keeps the chains of every side type up to date as tiles are
// laid, turned, moved, removed, turned into others or restored, and answers the game's questions
// about them (see BasicChainDetection).
class ChainDetection : public platform::Component, public BasicChainDetection<board::HexOfWorld> {
public:
    using Base = BasicChainDetection<board::HexOfWorld>;
    using ChangedChains = std::vector<std::shared_ptr<Chain>>;

    // The end of every update through a tile.
    static inline platform::Event<> OnChainsChanged;
    // A placement was confirmed: the chains through the tile just laid (searched again at that
    // moment), and the tile.
    static inline platform::Event<const ChangedChains&, board::HexOfWorld*> OnChainGrow;
    // The tutorial chain test failed for the tile just laid.
    static inline platform::Event<board::HexOfWorld*> RepeatInstallationHexEvent;

    // Seconds between a removal and the search again through what is left of the chains.
    static constexpr float kDelayBeforeSearchAgain = 0.1f;

    void Awake() override;
    void OnDestroy() override;

    // Handlers (also callable directly).
    void UpdateChains(board::HexOfWorld* changedHex) { Base::UpdateChains(changedHex); }
    void RemoveHexFromChains(board::HexOfWorld* hex) { Base::RemoveHexFromChains(hex); }
    void NewHexAddedToBoard(board::HexOfWorld* hex);
    void OnGhostHexPlacedOnBoard(board::HexOfWorld* hex);
    void OnFinishRotationOfHex(board::HexOfWorld* hex);
    void OnHexedWasMoved(board::HexOfWorld* first, board::HexOfWorld* second);
    // The chain test of the first tutorial levels, after a confirmed placement there.
    void CheckingForPresenceOfChain(board::HexOfWorld* hex, SideType type, int32_t _numberRemainingHexes);

protected:
    bool isTutorialRunning() const override;
    void ScheduleCheckingForChainRemainingHexes() override;
    void ChainsChanged() override { OnChainsChanged.Invoke(); }

private:
    void Subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace hexmoor::chains

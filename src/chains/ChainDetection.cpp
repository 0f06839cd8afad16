#include "chains/ChainDetection.h"

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "board/UIDragAndDropZone.h"
#include "bonuses/UIBonusHex.h"
#include "bonuses/UIBonusesPanel.h"
#include "chains/Merge.h"
#include "chains/Overlay.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/tween/Sequence.h"
#include "board/TutorialProgress.h"

namespace hexmoor::chains {

using board::BuildingCellDetection;
using board::HexOfWorld;

void ChainDetection::Awake() {
    CreateChainLists();
    Subscribe(true);
}

void ChainDetection::OnDestroy() { Subscribe(false); }

void ChainDetection::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto wire = [on, this](auto& event, auto method) {
        if (on) event.Subscribe(this, method);
        else event.Unsubscribe(this, method);
    };
    wire(BuildingCellDetection::OnGhostHexPlaced, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(board::UIDragAndDropZone::OnFinishRotate, &ChainDetection::OnFinishRotationOfHex);
    wire(BuildingCellDetection::OnCurrentHexFinishRotation, &ChainDetection::OnFinishRotationOfHex);
    wire(BuildingCellDetection::OnCurrentHexDestroyed, &ChainDetection::RemoveHexFromChains);
    wire(BuildingCellDetection::OnNewHexAddedToBoard, &ChainDetection::NewHexAddedToBoard);
    wire(bonuses::UIBonusHex::OnSelectHex, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(Merge::OnHexCreated, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(Merge::OnHexDestroyed, &ChainDetection::RemoveHexFromChains);
    wire(Overlay::OnHexWasOverlayed, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(bonuses::UIBonusesPanel::OnHexesWasMoved, &ChainDetection::OnHexedWasMoved);
    wire(bonuses::UIBonusesPanel::RemoveHexEvent, &ChainDetection::RemoveHexFromChains);
    wire(BuildingCellDetection::CheckingForPresenceOfChainEvent, &ChainDetection::CheckingForPresenceOfChain);
    wire(BuildingCellDetection::СheckLevel1CompletedEvent, &ChainDetection::CheckingForPresenceOfChain);
    wire(persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent, &ChainDetection::UpdateChains);
}

// A confirmation pays the chains through the tile as it stands. What the latest update stored may be
// something else by now: after a turn or a lifted tile, the delayed search again through the old
// chain's tiles runs 0.1 s later and leaves that chain's search as the latest.
void ChainDetection::NewHexAddedToBoard(HexOfWorld* hex) {
    UpdateChains(hex);
    OnChainGrow.Invoke(lastChangedChains, hex);
}

void ChainDetection::OnGhostHexPlacedOnBoard(HexOfWorld* hex) { UpdateChains(hex); }

void ChainDetection::OnFinishRotationOfHex(HexOfWorld* hex) {
    RemoveHexFromChains(hex);
    UpdateChains(hex);
}

void ChainDetection::OnHexedWasMoved(HexOfWorld* first, HexOfWorld* second) {
    RemoveHexFromChains(first);
    UpdateChains(first);
    RemoveHexFromChains(second);
    UpdateChains(second);
}

bool ChainDetection::isTutorialRunning() const { return board::TutorialProgress::Instance()->isTutorial; }

void ChainDetection::ScheduleCheckingForChainRemainingHexes() {
    platform::Ref<ChainDetection> self(this);
    platform::Sequence::Create()
        .AppendInterval(kDelayBeforeSearchAgain)
        .AppendCallback([self] {
            if (ChainDetection* tracker = self.get()) tracker->CheckingForChainRemainingHexes();
        })
        .SetTarget(this);
}

void ChainDetection::CheckingForPresenceOfChain(HexOfWorld* hex, SideType type, int32_t _numberRemainingHexes) {
    const BasicChainList<HexOfWorld>* chains = ChainsOf(type);
    if (!chains || chains->empty()) {
        RepeatInstallationHexEvent.Invoke(hex);
        return;
    }
    board::GameSettings* settings = board::GameSettings::Instance();
    board::TutorialProgress* tutorial = board::TutorialProgress::Instance();
    const int32_t mission = settings ? settings->currentMissionIndex : -1;
    const auto snapshot = chains->chains();
    for (const auto& chain : snapshot) {
        if (chain->size() != 2) continue;
        if (mission == 0) tutorial->NextScreen();
        if (mission == 1) {
            if (_numberRemainingHexes > 0) {
                if (tutorial->currentScreen == tutorial->screenIndexBeforeMistakeInLevel2_1) tutorial->currentScreen += 1;
                tutorial->NextScreen();
            } else if (_numberRemainingHexes == 0) {
                RepeatInstallationHexEvent.Invoke(hex);
            }
        }
        if (mission == tutorial->indexFirstLevelWithRiver) {
            if (_numberRemainingHexes > 1) {
                tutorial->NextScreen();
            } else if (_numberRemainingHexes == 0) {
                RepeatInstallationHexEvent.Invoke(hex);
            } else if (_numberRemainingHexes == 1) {
                if (tutorial->currentScreen == tutorial->screenIndexBeforeMistakeInLevel9_1) tutorial->currentScreen += 1;
                tutorial->NextScreen();
            }
        }
    }
}

}  // namespace hexmoor::chains

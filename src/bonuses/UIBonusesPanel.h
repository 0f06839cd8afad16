#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/SideMap.h"
#include "bonuses/BonusParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class Button;
class Canvas;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::board {
class CellOfWorldData;
class GameMode;
class HexOfWorld;
}  // namespace hexmoor::board

namespace hexmoor::screens {
class UIInstruction;
class UIScreenAreYouSure;
}  // namespace hexmoor::screens

namespace hexmoor::bonuses {

// The panel of the counted bonuses: remove a tile, swap two tiles, replace the tile in hand. A use
// is: the button (the mode becomes BonusAction and an instruction shows), one or two taps on the
// board, a yes/no question, the effect. Each bonus has a stored counter and a cooldown in tiles
// laid; an exhausted one offers a rewarded advertisement that adds one use.
class UIBonusesPanel : public platform::Component {
public:
    enum class BonusType : int32_t { NONE = 0, RemoveHexFromField = 1, SwapHexes = 2, ReplaseTopHex = 3 };
    static constexpr std::array<BonusType, 3> kBonusTypes{BonusType::RemoveHexFromField, BonusType::SwapHexes,
                                                          BonusType::ReplaseTopHex};
    static const char* BonusTypeName(BonusType type);
    // The type of a name, NONE for an unknown one.
    static BonusType BonusTypeByName(std::string_view name);

    static constexpr const char* QUESTIONS_ID_LOCALIZATION = "Questions";
    static constexpr const char* WHAT_TO_DO_BY_CLICKING_ID_LOCALIZATION = "WhatToDoByClicking";
    // The outline of the first tile of a swap: green, width 10.
    static constexpr platform::Vector4 kOutlineColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kOutlineWidth = 10.0f;
    static constexpr float kSwapSeconds = 1.0f;
    static constexpr float kSwapCompletionDelay = 1.1f;
    static constexpr float kCheckingTaskDelay = 0.3f;

    // The sounds the panel plays; unset ones stay silent.
    struct Collaborators {
        std::function<void()> playImpossibleAction;
        std::function<void()> playSwap;
        std::function<void()> playThrow;
    };
    static inline Collaborators collaborators;

    // The bonus in progress.
    static inline BonusType currentBonusType = BonusType::NONE;

    // --- scene settings ---
    std::map<BonusType, platform::Ref<platform::Button>> bonusButtons;
    // The types that ask a question and those that show an instruction.
    std::set<BonusType> questions;
    std::set<BonusType> whatToDoByClicking;
    std::map<BonusType, BonusParameters> bonusParameters;
    // Parent of the instruction and the question; emptied on cancel. Its own canvas, so a cancel never
    // takes other popups with it.
    platform::Ref<platform::Canvas> dynamicObjectsCanvas;
    platform::Template UIScreenQuestions;
    platform::Template UIInstruction;
    // The board's starting tile (never removed or swapped); the scene's start tile when unset.
    platform::Ref<board::HexOfWorld> defaultHex;
    // One use spends a use of every bonus.
    bool sameCounter = true;

    // --- state ---
    platform::Ref<platform::Button> activeButton;
    platform::Ref<screens::UIScreenAreYouSure> screenAreYouSure;
    platform::Ref<screens::UIInstruction> instructionByClicking;
    platform::Ref<board::HexOfWorld> firstSelectedHex;
    platform::Ref<board::HexOfWorld> secondSelectedHex;
    platform::Ref<board::GameMode> gameMode;

    // The end of a swap, once both tiles have arrived and their neighbourhoods are updated.
    static inline platform::Event<board::HexOfWorld*, board::HexOfWorld*> OnHexesWasMoved;
    // A confirmed removal, before the tile is destroyed.
    static inline platform::Event<board::HexOfWorld*> RemoveHexEvent;
    // The same removal, raised just before RemoveHexEvent.
    static inline platform::Event<board::HexOfWorld*> FindRemovingHexPositionFromWayPointEvent;
    // Goals must be tested again: 0.3 s after a removal, and at the end of a swap.
    static inline platform::Event<> CheckingTaskEvent;
    // An exhausted bonus offers an advertisement (the argument is its buttonImageOff).
    static inline platform::Event<platform::Image*> ViewingADSForBonusEvent;
    // False while a bonus is armed (the tile in hand cannot be dragged), true when the panel resets.
    static inline platform::Event<bool> StatusUIHexPreviewCurrentEvent;
    // False while a bonus is armed, true when the panel resets outside the tutorial.
    static inline platform::Event<bool> SetTopButtonsStatusEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Button clicks.
    void OnRemoveHexFromFieldClick();
    void OnSwapHexesClick();
    void OnReplaceTopHexClick();

    // A map mission with a tutorial: its bonus buttons are hidden.
    static bool isTutorialLevel();
    bool isCanBeUsed(BonusType type) const;
    // Both tiles fit each other's place, each tested with its partner already moved into its own.
    static bool isChainOkay(const board::HexOfWorld* hex1, const board::HexOfWorld* hex2);

    void SetActiveButton(BonusType type);
    void UpCurrentBonusCooldown(BonusType type);
    void UpdateCooldownIndicators();
    void SetAllButtonsState(bool state);
    static void ChangeTransparency(platform::Image* image, int alpha);
    void AddBonusesAfterAD(const std::string& typeName);
    void UpdateUINumberBonuses(const std::string& typeName);
    void CreateUIInstruction(BonusType type);
    void DeleteUIInstruction();
    void CreateUIElements(board::HexOfWorld* hex);
    void HideScreenBonuses();
    void ResetObjectsAndVars();

    // Handlers.
    void OnHexSelectedInBonusMode(board::HexOfWorld* hex);
    void OnNewHexPlacedOnBoard(board::HexOfWorld* hex);
    void OnYesButtonClick();
    void OnNoButtonClick();

    // The parameters of a type, none without a record.
    BonusParameters* Parameters(BonusType type);
    const BonusParameters* Parameters(BonusType type) const;

private:
    using NeighbourTable = board::SideMap<platform::Ref<board::HexOfWorld>>;
    platform::Routine cr_SwapCompletion(platform::Ref<board::HexOfWorld> hex1, platform::Ref<board::HexOfWorld> hex2,
                                        float delay);
    platform::Routine cr_RemovalCompletion(NeighbourTable neighbours);
    void OnBonusClick(BonusType type);
    // Plays the impossible-action sound and cancels the bonus.
    void Refuse();
    void Select(board::HexOfWorld* hex);
    // Whether a tile may take part in a bonus at all (not the start tile, not the unconfirmed one).
    bool isPickable(const board::HexOfWorld* hex) const;
    board::HexOfWorld* DefaultHex();
    void StoreUses(BonusType type, const BonusParameters& parameters) const;
    void Subscribe(bool on);
    void ApplySwap();
    void ApplyRemoval();
    void ApplyReplaceTopHex();
    void ShowQuestion(BonusType type);
    void PlaceQuestionClearOfTheSelection();
    // The question's lower place, for a picked tile high on the screen: its card's centre this far
    // from the middle of the screen (reference units; below it), clear of the tray.
    static constexpr float kQuestionLowY = -40.0f;
};

}  // namespace hexmoor::bonuses

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::board {
class BuildingCellDetection;
class CellOfWorldDataConfig;
class GameMode;
class HexOfWorld;
class HexUIPreview;
}  // namespace hexmoor::board

namespace hexmoor::bonuses {

class UIDialogSelectHexRullet;

// The wild bonus tile: its button puts a bonus tile on top of the deck (a second click takes it
// back; a bonus of the panel in progress is cancelled first, so two bonuses never run at once), and once it stands on the board unconfirmed the player turns it into a tile of their choice,
// first a kind, then a tile of that kind, by tapping 3D previews or by swipes in a small dialog.
//
// The counter belongs to one game: in free play it is stored when a bonus tile is laid, so that a
// continued game keeps it and a new one starts from the designer value.
class UIBonusHex : public platform::Component, public platform::IPointerClickHandler {
public:
    enum class SelectOveralyHexStage : int32_t { None = 0, SelectType = 1, SelectHex = 2 };
    using Configs = std::vector<platform::Ref<board::CellOfWorldDataConfig>>;

    static constexpr const char* SELECT_TYPE_TEXT = "Выбрать тип";
    static constexpr const char* SELECT_HEX_TEXT = "Выбрать гекс";
    static constexpr float kPreviewsDistance = 1.5f;
    static constexpr float kPreviewsHeight = 0.5f;
    static constexpr float kPreviewsMoveSeconds = 1.0f;

    // --- scene settings ---
    Configs possibleVariantsType;
    Configs possibleVariantsForest, possibleVariantsField, possibleVariantsCity, possibleVariantsRiver,
        possibleVariantsRoad, possibleVariantsRails, possibleVariantsLake;
    platform::Ref<platform::Text> amountLeft;
    platform::Ref<platform::Button> button;
    platform::Ref<board::HexOfWorld> leftHex;
    platform::Ref<board::HexOfWorld> rightHex;
    platform::Template selectHexRuletPrefub;
    platform::Template hexUIPreviePrefub;
    platform::Ref<platform::RectTransform> canvasRect;
    bool useUI = false;
    // The designer's count at the start of a game.
    int32_t startBonusHexesAmount = 3;

    // --- state ---
    Configs currentCollection;
    int32_t currentIndex = 0;
    bool isButtonActive = false;
    platform::Ref<board::GameMode> gameMode;
    SelectOveralyHexStage currentStage = SelectOveralyHexStage::None;
    platform::Ref<board::HexOfWorld> currentHex;
    platform::Ref<UIDialogSelectHexRullet> currentHexRulet;
    platform::Ref<board::BuildingCellDetection> buildingCellDetection;  // found when first needed
    std::vector<platform::Ref<board::HexUIPreview>> hexPreviews;

    // The bonus tile has been turned into its final tile (one physics step after the choice).
    static inline platform::Event<board::HexOfWorld*> OnSelectHex;

    int32_t bonusHexesAmount() const { return _bonusHexesAmount; }
    void setBonusHexesAmount(int32_t value);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

    void ToggleButon();
    // Takes a dealt wild tile back as a second click does (refunded); false when none is dealt.
    bool TakeBack();
    void PressAcceptButton();
    void SelectCollectionByHex();
    void ShowUI3DPreviews(board::HexOfWorld* hex);
    void HideUI3DPrevies();
    void UpdateHexsModels();
    void HideUI();
    void DestroyUIHexSelectRullet();
    int32_t leftIndex() const;
    int32_t rightIndex() const;

    // Handlers.
    void HexAddedToBoard(board::HexOfWorld* hex);
    void OnGhostHexPlaced(board::HexOfWorld* hex);
    void OnHexDestroyed(board::HexOfWorld* hex);
    void OnSwipeLeft(board::HexOfWorld* hex);
    void OnSwipeRight(board::HexOfWorld* hex);
    void HexUIPreviewSelected(int32_t index);

private:
    // The scene's placement controller, found when first needed.
    board::BuildingCellDetection* Controller();
    platform::Routine cr_UpdateNeighbours();
    platform::Routine cr_AnnounceSelection();
    void FinishSelection();
    void ShowInHand();
    void Subscribe(bool on);
    void Step(int32_t delta);
    static bool isFreePlay();

    int32_t _bonusHexesAmount = 3;
};

}  // namespace hexmoor::bonuses

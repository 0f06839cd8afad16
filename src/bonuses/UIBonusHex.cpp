/*
 * Runs the wild tile bonus from button to final tile. The button puts a bonus tile on top of the
 * deck or takes it back; once that tile is placed on the board, the player picks first a type and
 * then a tile of that type. With useUI the choice goes through a dialog and swipes, otherwise
 * through 3D previews around the tile, and both forms share currentCollection, currentIndex and
 * currentStage. FinishSelection then returns to normal editing, and laying the tile makes the use
 * final.
 */
#include "bonuses/UIBonusHex.h"

#include <algorithm>

#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/Coordinates.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "board/HexUIPreview.h"
#include "board/SideHelper.h"
#include "board/SingletonHexCollection.h"
#include "board/UIHexPreview.h"
#include "bonuses/UIBonusesPanel.h"
#include "bonuses/UIDialogSelectHexRullet.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIElementFolowObjects.h"

namespace hexmoor::bonuses {

using board::BuildingCellDetection;
using board::HexOfWorld;
using platform::PlayerPrefs;
using Mode = board::GameMode::Mode;
using SideType = board::HexSideData::SideType;

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Paint(platform::Button* button, glm::vec4 color) {
    if (!button) return;
    if (auto* image = button->GetComponent<platform::Image>()) image->color = color;
}

// The linear kind of a side that a bonus tile must continue: rivers (a lake counts as one), roads
// and rails; Nothing for every other kind.
SideType LinearKind(SideType type) {
    switch (type) {
        case SideType::River:
        case SideType::Lake: return SideType::River;
        case SideType::Road: return SideType::Road;
        case SideType::Rails: return SideType::Rails;
        default: return SideType::Nothing;
    }
}

}  // namespace

void UIBonusHex::setBonusHexesAmount(int32_t value) {
    _bonusHexesAmount = value;
    if (amountLeft) amountLeft->text = std::to_string(value);
    // At 0 the button is no longer interactable, while a negative value leaves its state as it
    // was. ToggleButon does not read this flag, so it can still take back a bonus that was the
    // last one.
    if (button && value >= 0) button->interactable = value > 0;
}

bool UIBonusHex::isFreePlay() {
    auto* settings = board::GameSettings::Instance();
    return settings && settings->currentGameMode == board::GameStyle::FreeMode;
}

void UIBonusHex::Awake() {
    gameMode = board::GameMode::Instance();
    if (!button) button = GetComponent<platform::Button>();
    const auto key = persistence::PrefsKeys::BONUS_HEXES_AMOUNT;
    int32_t amount = startBonusHexesAmount;
    // Only free play continues from the stored count, with a negative one raised to 0; the other
    // modes begin with startBonusHexesAmount.
    if (isFreePlay() && PlayerPrefs::HasKey(key)) amount = std::max(0, PlayerPrefs::GetInt(key));
    setBonusHexesAmount(amount);
    Subscribe(true);
    // The tutorial's scripted deck leaves no room for a wild tile, as for the other bonuses.
    if (UIBonusesPanel::isTutorialLevel()) gameObject()->SetActive(false);
}

void UIBonusHex::OnDestroy() {
    Subscribe(false);
    HideUI();
}

void UIBonusHex::Subscribe(bool on) {
    // One list serves both directions, so an event added here is also released in OnDestroy.
    auto wire = [this, on](auto& event, auto handler) {
        if (on) event.Subscribe(this, handler);
        else event.Unsubscribe(this, handler);
    };
    wire(BuildingCellDetection::OnNewHexAddedToBoard, &UIBonusHex::HexAddedToBoard);
    wire(BuildingCellDetection::OnGhostHexPlaced, &UIBonusHex::OnGhostHexPlaced);
    wire(BuildingCellDetection::OnCurrentHexDestroyed, &UIBonusHex::OnHexDestroyed);
    wire(BuildingCellDetection::OnHexSwipeLeft, &UIBonusHex::OnSwipeLeft);
    wire(BuildingCellDetection::OnHexSwipeRight, &UIBonusHex::OnSwipeRight);
    wire(board::HexUIPreview::OnSelected, &UIBonusHex::HexUIPreviewSelected);
}

// ---------------------------------------------------------------------------------------------
// The button and its counter

void UIBonusHex::OnPointerClick(platform::PointerEventData& /*eventData*/) { ToggleButon(); }

void UIBonusHex::ToggleButon() {
    auto* deck = board::SingletonHexCollection::Instance();
    // Called for its side effect: it fills buildingCellDetection, which both branches test
    // directly.
    Controller();
    if (isButtonActive) {
        isButtonActive = false;
        Paint(button, kWhite);
        // Undoes the decrement made when the bonus was armed: from 6, arming shows 5 and taking
        // back shows 6 again. Nothing has been stored in between, since only HexAddedToBoard
        // writes the count.
        setBonusHexesAmount(bonusHexesAmount() + 1);
        if (buildingCellDetection) {
            if (!useUI) buildingCellDetection->CameraResetPosition();
            buildingCellDetection->EnterCameraMode();
        }
        HideUI();
        if (deck) deck->RemoveBonusHexOnTop();
    } else if (bonusHexesAmount() > 0) {
        // Runs while isButtonActive is still false, so a TakeBack arriving during this call would
        // change nothing.
        if (auto* panel = platform::FindObjectOfType<UIBonusesPanel>()) panel->HideScreenBonuses();
        isButtonActive = true;
        Paint(button, kGrey);
        setBonusHexesAmount(bonusHexesAmount() - 1);
        if (buildingCellDetection) buildingCellDetection->EnterCameraMode();
        if (deck) deck->AddBonusHexOnTop();
    }
}

// With isButtonActive set, the toggle can only go through its give-back branch. The result tells
// the caller whether there was a bonus to return.
bool UIBonusHex::TakeBack() {
    if (!isButtonActive) return false;
    ToggleButon();
    return true;
}

void UIBonusHex::HexAddedToBoard(HexOfWorld* /*hex*/) {
    // The tile laid was the bonus tile: from now on it is spent for this game, also after a restart.
    if (isButtonActive && isFreePlay()) PlayerPrefs::SetInt(persistence::PrefsKeys::BONUS_HEXES_AMOUNT, bonusHexesAmount());
    // Cleared after the save above, which depends on it. The counter is not raised here, so the
    // next toggle starts a new use instead of returning this one.
    isButtonActive = false;
    Paint(button, kWhite);
}

// ---------------------------------------------------------------------------------------------
// The choice

BuildingCellDetection* UIBonusHex::Controller() {
    if (!buildingCellDetection) buildingCellDetection = platform::FindObjectOfType<BuildingCellDetection>();
    return buildingCellDetection.get();
}

// Starts the choice for a tile with a Bonus side and ignores the others. Mode, stage and dialog
// are set up before the neighbours are examined, so the branch that calls the choice off has to
// undo all three.
void UIBonusHex::OnGhostHexPlaced(HexOfWorld* hex) {
    if (!hex || !hex->data || !hex->data->isSideContains(SideType::Bonus)) return;
    Controller();
    if (gameMode) gameMode->setCurrentMode(Mode::BonusOverlaySelectHex);
    currentStage = SelectOveralyHexStage::SelectType;
    // A copy, so the filtering below does not shrink the configured list of types.
    currentCollection = possibleVariantsType;

    if (useUI) {
        // currentHexRulet holds a single dialog, so an earlier one is unsubscribed and destroyed
        // before its reference is overwritten.
        DestroyUIHexSelectRullet();
        platform::GameObject* copy =
            selectHexRuletPrefub ? selectHexRuletPrefub.Instantiate(canvasRect ? canvasRect->transform() : nullptr) : nullptr;
        currentHexRulet = copy ? copy->GetComponentInChildren<UIDialogSelectHexRullet>(true) : nullptr;
        if (currentHexRulet) {
            if (auto* follow = currentHexRulet->GetComponent<screens::UIElementFolowObjects>()) follow->SetLookAt(hex->transform());
            if (currentHexRulet->accept) currentHexRulet->accept->onClick.Subscribe(this, &UIBonusHex::PressAcceptButton);
            if (currentHexRulet->buttonText) currentHexRulet->buttonText->SetKey(SELECT_TYPE_TEXT);
        } else {
            platform::Log::Error("UIBonusHex: the dialog template carries no UIDialogSelectHexRullet");
        }
    }

    if (!hex->isAllConnectionsOkayWithNeightbours()) {
        // The linear sides facing the tile, in the order of its neighbour table.
        std::vector<SideType> facing;
        for (const auto& [side, neighbour] : hex->neightbours) {
            if (!neighbour || !neighbour->data) continue;
            // The neighbour is asked for its own side that touches this tile, which is the
            // counterpart of the side in our table.
            const auto* sideData = neighbour->data->GetSideData(board::SideHelper::GetAdjacedSide(side));
            const SideType kind = sideData ? LinearKind(sideData->type) : SideType::Nothing;
            if (kind != SideType::Nothing) facing.push_back(kind);
        }
        // Counts stretches of equal kinds in table order, not distinct kinds. River, River gives
        // 1, River, Road gives 2 and Road, River, Road gives 3. Sides without a linear kind were
        // left out above, so they do not split a stretch, and a lake next to a river continues it.
        // With 0 the whole collection is offered.
        int runs = 0;
        for (size_t i = 0; i < facing.size(); ++i)
            if (i == 0 || facing[i] != facing[i - 1]) ++runs;
        if (runs == 1) {
            const SideType kind = facing.front();
            // Keeps the types that have a side of the one kind required and drops unset entries
            // too. A lake neighbour is looked up as River here, because LinearKind has already
            // merged the two.
            std::erase_if(currentCollection, [kind](const platform::Ref<board::CellOfWorldDataConfig>& config) {
                return !config || !config->data.isSideContains(kind);
            });
        } else if (runs >= 2) {
            // Two or more stretches call the choice off. The return comes before currentHex is set
            // and before any previews are made, so only the mode, the dialog and the stage need
            // undoing.
            if (buildingCellDetection) buildingCellDetection->EnterCameraMode();
            else if (gameMode) gameMode->setCurrentMode(Mode::CameraControl);
            DestroyUIHexSelectRullet();
            currentStage = SelectOveralyHexStage::None;
            return;
        }
    }

    ShowUI3DPreviews(hex);
    currentIndex = 0;
    currentHex = hex;
    // Needs the index and currentHex set above, because it writes the collection's first entry
    // into that cell. If the filter left nothing, it returns without changing the tile.
    UpdateHexsModels();
    // Place stays hidden while the choice runs; FinishSelection shows it again.
    if (buildingCellDetection && buildingCellDetection->buttonPlace)
        buildingCellDetection->buttonPlace->gameObject()->SetActive(false);
}

void UIBonusHex::OnHexDestroyed(HexOfWorld* hex) {
    if (!hex || hex != currentHex.get()) return;
    // Done whatever the stage. The hand is refreshed from the deck only if the choice was still
    // open; after FinishSelection the stage is None and the hand keeps the chosen tile.
    HideUI();
    // Discarded before a tile was chosen: the wild tile goes back to the hand as it was dealt.
    if (currentStage != SelectOveralyHexStage::None) {
        currentStage = SelectOveralyHexStage::None;
        if (auto* deck = board::SingletonHexCollection::Instance()) deck->UpdateHexUIAndData();
    }
}

// Replaces the current ring of previews with one preview for each entry of currentCollection. They
// are created at the tile's centre with its rotation and then move out to their points. Nothing is
// shown in the dialog form.
void UIBonusHex::ShowUI3DPreviews(HexOfWorld* hex) {
    HideUI3DPrevies();
    if (useUI || currentCollection.empty() || !hex || !hexUIPreviePrefub) return;
    const platform::Vector3 centre = hex->transform()->position();
    const platform::Quaternion rotation = hex->transform()->rotation();
    const auto points = board::Coordinates::GetRoundPositions(centre, kPreviewsDistance,
                                                              static_cast<int>(currentCollection.size()), kPreviewsHeight);
    for (size_t i = 0; i < currentCollection.size(); ++i) {
        platform::GameObject* copy = hexUIPreviePrefub.Instantiate(centre, rotation);
        auto* preview = copy ? copy->GetComponentInChildren<board::HexUIPreview>(true) : nullptr;
        if (!preview) continue;
        // The slot in currentCollection, not in hexPreviews: a copy without a HexUIPreview is
        // skipped, after which the two positions differ. HexUIPreviewSelected indexes
        // currentCollection with such a value.
        preview->index = static_cast<int32_t>(i);
        if (currentCollection[i]) preview->ChangeModel(currentCollection[i]->data.Copy(), rotation);
        preview->MoveToPosition(points[i], kPreviewsMoveSeconds);
        hexPreviews.emplace_back(preview);
    }
}

void UIBonusHex::HideUI3DPrevies() {
    for (auto& preview : hexPreviews)
        if (preview) platform::Destroy(preview->gameObject());
    hexPreviews.clear();
}

// Wraps round at the start: with 4 entries, index 0 gives 3. An empty collection would give -1, so
// callers check for that first.
int32_t UIBonusHex::leftIndex() const {
    const int32_t index = currentIndex - 1;
    return index < 0 ? static_cast<int32_t>(currentCollection.size()) - 1 : index;
}

// Wraps round at the end: with 4 entries, index 3 gives 0. With a single entry, left and right
// both give the current one.
int32_t UIBonusHex::rightIndex() const {
    const int32_t index = currentIndex + 1;
    return index >= static_cast<int32_t>(currentCollection.size()) ? 0 : index;
}

// Shows the current entry on the board tile and its two neighbours in the list on the side cells.
// Each cell keeps its own rotation, and cells that are not set are skipped.
void UIBonusHex::UpdateHexsModels() {
    if (currentCollection.empty()) return;
    auto show = [this](HexOfWorld* hex, int32_t index) {
        if (!hex || index < 0 || index >= static_cast<int32_t>(currentCollection.size())) return;
        if (const auto& config = currentCollection[static_cast<size_t>(index)])
            hex->ChangeModel(config->data.Copy(), hex->transform()->rotation());
    };
    show(currentHex.get(), currentIndex);
    show(leftHex.get(), leftIndex());
    show(rightHex.get(), rightIndex());
    // Comes last because it reads the data that the first show call has just put on the board
    // tile.
    ShowInHand();
}

// The hand shows the tile the wild one has become, as it shows any tile waiting on the board: the
// tile that Place lays, and that a discarded tile returns to the hand as.
void UIBonusHex::ShowInHand() {
    auto* deck = board::SingletonHexCollection::Instance();
    HexOfWorld* hand = deck && deck->currentHex ? deck->currentHex->hex.get() : nullptr;
    const HexOfWorld* tile = currentHex.get();
    if (hand && tile && tile->data) hand->ChangeModel(tile->data, hand->transform()->rotation());
}

void UIBonusHex::Step(int32_t delta) {
    if (!useUI || !currentHex || currentCollection.empty()) return;
    // currentHex stays set after the choice ends, so this mode check is what keeps a swipe during
    // ordinary editing from changing the chosen tile.
    if (!gameMode || gameMode->currentMode() != Mode::BonusOverlaySelectHex) return;
    currentIndex = delta < 0 ? leftIndex() : rightIndex();
    if (const auto& playPlace = BuildingCellDetection::collaborators.playPlace) playPlace();
    UpdateHexsModels();
}

// A swipe to the right brings the previous entry and one to the left the next: with 4 entries at
// index 0, right leads to 3 and left to 1.
void UIBonusHex::OnSwipeRight(HexOfWorld* /*hex*/) { Step(-1); }
void UIBonusHex::OnSwipeLeft(HexOfWorld* /*hex*/) { Step(+1); }

void UIBonusHex::HexUIPreviewSelected(int32_t index) {
    HexOfWorld* hex = currentHex.get();
    if (!hex || index < 0 || index >= static_cast<int32_t>(currentCollection.size())) return;
    // The tile takes the picked model before the stage is handled, because SelectCollectionByHex
    // chooses the list by the sides the tile has now.
    if (const auto& config = currentCollection[static_cast<size_t>(index)])
        hex->ChangeModel(config->data.Copy(), hex->transform()->rotation());
    if (currentStage == SelectOveralyHexStage::SelectType) {
        SelectCollectionByHex();
        // Follows the change of collection, so the ring of types is replaced by one of tiles.
        ShowUI3DPreviews(hex);
        currentStage = SelectOveralyHexStage::SelectHex;
    } else if (currentStage == SelectOveralyHexStage::SelectHex) {
        // Needed here because this stage does not go through UpdateHexsModels, which updates the
        // hand in the first stage.
        ShowInHand();
        HideUI3DPrevies();
        FinishSelection();
    }
}

// The dialog's counterpart of picking a preview. The swipes have already put the current entry on
// the tile, so the first press only moves on to the tiles of that type and the second ends the
// choice.
void UIBonusHex::PressAcceptButton() {
    if (currentStage == SelectOveralyHexStage::SelectType) {
        currentStage = SelectOveralyHexStage::SelectHex;
        SelectCollectionByHex();
        if (currentHexRulet && currentHexRulet->buttonText) currentHexRulet->buttonText->SetKey(SELECT_HEX_TEXT);
    } else if (currentStage == SelectOveralyHexStage::SelectHex) {
        DestroyUIHexSelectRullet();
        FinishSelection();
    }
}

void UIBonusHex::SelectCollectionByHex() {
    const HexOfWorld* hex = currentHex.get();
    if (hex && hex->data) {
        // The order decides for tiles with mixed sides: one with both Road and Field gets the road
        // list, because the first match wins. If nothing matches, the current collection stays.
        const std::pair<SideType, const Configs*> order[] = {
            {SideType::Road, &possibleVariantsRoad},     {SideType::River, &possibleVariantsRiver},
            {SideType::Rails, &possibleVariantsRails},   {SideType::Forest, &possibleVariantsForest},
            {SideType::Field, &possibleVariantsField},   {SideType::City, &possibleVariantsCity},
            {SideType::Lake, &possibleVariantsLake}};
        for (const auto& [kind, list] : order)
            if (hex->data->isSideContains(kind)) {
                currentCollection = *list;
                break;
            }
    }
    // The tile takes the first entry of the new list at once, in place of the sample that stood
    // for the type.
    currentIndex = 0;
    UpdateHexsModels();
}

// The final tile is chosen: back to editing it, and the Place button decides whether it fits.
void UIBonusHex::FinishSelection() {
    // From here on OnHexDestroyed treats the choice as made and no longer refreshes the hand from
    // the deck.
    currentStage = SelectOveralyHexStage::None;
    if (gameMode) gameMode->setCurrentMode(Mode::EditCell);
    if (buildingCellDetection && buildingCellDetection->buttonPlace)
        buildingCellDetection->buttonPlace->gameObject()->SetActive(true);
    StartRoutine(cr_UpdateNeighbours());
    StartRoutine(cr_AnnounceSelection());
}

platform::Routine UIBonusHex::cr_UpdateNeighbours() {
    co_await platform::NextPhysicsStep{};
    // Read after the wait, since the tile may have been destroyed in the meantime.
    HexOfWorld* hex = currentHex.get();
    if (!hex) co_return;
    // The tile's own table is refreshed first, because the loop below walks through it to reach
    // the neighbours. The Place button is updated after all of them, so it is judged on the new
    // tables.
    hex->UpdateNeightbours();
    for (const auto& [side, neighbour] : hex->neightbours)
        if (neighbour) neighbour->UpdateNeightbours();
    if (buildingCellDetection) buildingCellDetection->UpdatePlaceButton();
}

platform::Routine UIBonusHex::cr_AnnounceSelection() {
    co_await platform::NextPhysicsStep{};
    if (HexOfWorld* hex = currentHex.get()) OnSelectHex.Invoke(hex);
}

void UIBonusHex::HideUI() {
    if (useUI) DestroyUIHexSelectRullet();
    else HideUI3DPrevies();
}

void UIBonusHex::DestroyUIHexSelectRullet() {
    if (!currentHexRulet) return;
    if (currentHexRulet->accept) currentHexRulet->accept->onClick.Unsubscribe(this, &UIBonusHex::PressAcceptButton);
    platform::GameObject* root = currentHexRulet->gameObject();
    // The dialog component may sit deep inside the copied template, so this climbs to the object
    // directly under canvasRect: for canvas, frame, panel with the component on panel, frame is
    // destroyed. Without a canvasRect there is no climb and the component's own object goes.
    while (root->transform()->parent() && canvasRect && root->transform()->parent() != canvasRect->transform())
        root = root->transform()->parent()->gameObject();
    platform::Destroy(root);
    currentHexRulet.Reset();
}

}  // namespace hexmoor::bonuses

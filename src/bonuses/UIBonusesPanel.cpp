/*
 * Runs the panel of bonuses that remove a board tile, swap two neighbouring tiles or replace the
 * top tile of the deck. A click first cancels what is in progress, then either offers a rewarded
 * ad or arms one bonus; taps on the board pick the tiles, a question asks for consent, and the yes
 * answer applies the bonus. The armed type, the picked tiles and the active button are shared by
 * all these steps, so the bonus must be applied before ResetObjectsAndVars clears them. Uses left
 * are kept in memory and mirrored in PlayerPrefs, while cooldowns live in memory and count down by
 * one for each tile laid.
 */
#include "bonuses/UIBonusesPanel.h"

#include <algorithm>

#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldData.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "board/StartHexSpawner.h"
#include "board/TutorialProgress.h"
#include "bonuses/UIBonusHex.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CloseGame.h"
#include "screens/ScreensHelper.h"
#include "screens/Tutorial.h"
#include "screens/UIInstruction.h"
#include "screens/UIScreenAreYouSure.h"
#include "services/ads/AdsLoadedView.h"
#include "services/ads/Advertising.h"

namespace hexmoor::bonuses {

using board::BuildingCellDetection;
using board::GameMode;
using board::HexOfWorld;
using platform::PlayerPrefs;
using platform::Ref;
using Mode = GameMode::Mode;

namespace {

void Play(const std::function<void()>& sound) {
    // The sound hooks are optional: calling an empty std::function would throw
    // std::bad_function_call.
    if (sound) sound();
}

// Gives the tutorial only while it is running and null otherwise, so callers can test for it and
// use it in one condition.
board::TutorialProgress* RunningTutorial() {
    board::TutorialProgress* tutorial = board::TutorialProgress::Instance();
    return tutorial->isTutorial ? tutorial : nullptr;
}

void ShowFrame(HexOfWorld* hex, bool shown) {
    if (hex) hex->SetFrameShown(shown);
}

// Adds or removes the outline component on the tile's model. A null tile or a tile without a model
// is skipped, so callers may pass an empty selection.
void SetOutline(HexOfWorld* hex, bool on) {
    platform::GameObject* model = hex ? hex->model() : nullptr;
    if (!model) return;
    if (on) {
        auto* outline = model->GetComponent<platform::Outline>();
        // An outline already on the model is reused, so selecting a tile twice never stacks two
        // components.
        if (!outline) outline = model->AddComponent<platform::Outline>();
        outline->color = UIBonusesPanel::kOutlineColor;
        outline->width = UIBonusesPanel::kOutlineWidth;
        outline->Refresh();
    } else if (auto* outline = model->GetComponent<platform::Outline>()) {
        platform::Destroy(outline);
    }
}

// Whether `data` fits the place of `place` once `place` has moved to where `mover` stands: the
// neighbour that is `mover` then holds the data of `place` itself.
bool FitsAtPartnerPlace(const board::CellOfWorldData& data, const HexOfWorld& place, const HexOfWorld& mover) {
    // Worked case: A stands west of B and they trade places. To test A's data at B's place,
    // `place` is B and `mover` is A. B's west neighbour is A, but after the swap B itself will
    // stand there, so that side answers with B's data; the other sides answer with the tiles that
    // stay put. A side without a tile answers null.
    return HexOfWorld::isAllConnectionsOkay(data, [&](board::Side side) -> const board::CellOfWorldData* {
        const auto* entry = place.neightbours.find(side);
        const HexOfWorld* neighbour = entry ? entry->get() : nullptr;
        if (!neighbour) return nullptr;
        return neighbour == &mover ? place.data.get() : neighbour->data.get();
    });
}

}  // namespace

// These names are more than labels: they form the PlayerPrefs key of each counter and the start of
// the localization keys, and they carry the type through the ad callback. Changing one cuts the
// bonus off from its stored count and its texts.
const char* UIBonusesPanel::BonusTypeName(BonusType type) {
    switch (type) {
        case BonusType::NONE: return "NONE";
        case BonusType::RemoveHexFromField: return "RemoveHexFromField";
        case BonusType::SwapHexes: return "SwapHexes";
        case BonusType::ReplaseTopHex: return "ReplaseTopHex";
    }
    return "NONE";
}

UIBonusesPanel::BonusType UIBonusesPanel::BonusTypeByName(std::string_view name) {
    for (BonusType type : kBonusTypes)
        if (name == BonusTypeName(type)) return type;
    // An unknown name becomes NONE rather than an error.
    return BonusType::NONE;
}

// Null means the scene configures no parameters for this type; callers have to test for it.
BonusParameters* UIBonusesPanel::Parameters(BonusType type) {
    auto it = bonusParameters.find(type);
    return it == bonusParameters.end() ? nullptr : &it->second;
}

const BonusParameters* UIBonusesPanel::Parameters(BonusType type) const {
    auto it = bonusParameters.find(type);
    return it == bonusParameters.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UIBonusesPanel::Awake() {
    gameMode = GameMode::Instance();
    services::Advertising::IsRewardedAvailable();  // warms the service up; the answer is not needed yet
    for (BonusType type : kBonusTypes) {
        auto it = bonusButtons.find(type);
        // A type may have no button in the scene; it is then simply not wired.
        if (it == bonusButtons.end() || !it->second) continue;
        switch (type) {
            case BonusType::RemoveHexFromField:
                it->second->onClick.Subscribe(this, &UIBonusesPanel::OnRemoveHexFromFieldClick);
                break;
            case BonusType::SwapHexes: it->second->onClick.Subscribe(this, &UIBonusesPanel::OnSwapHexesClick); break;
            case BonusType::ReplaseTopHex:
                it->second->onClick.Subscribe(this, &UIBonusesPanel::OnReplaceTopHexClick);
                break;
            case BonusType::NONE: break;
        }
    }
    for (auto& [type, parameters] : bonusParameters) {
        const std::string key = persistence::PrefsKeys::Bonus(BonusTypeName(type));
        // The stored count wins over the scene's value, and a negative one is read as 0. On the
        // first run there is no key yet, so the scene's value is written and becomes the count
        // that later runs start from.
        if (PlayerPrefs::HasKey(key)) parameters.usesLeft = std::max(0, PlayerPrefs::GetInt(key));
        else PlayerPrefs::SetInt(key, parameters.usesLeft);
    }
    currentBonusType = BonusType::NONE;
    Subscribe(true);
}

bool UIBonusesPanel::isTutorialLevel() {
    // Both conditions are needed: the mission index only counts while the global map mission style
    // is active, so the same index left over in another style does not hide the bonuses.
    auto* settings = board::GameSettings::Instance();
    return settings && settings->currentGameMode == board::GameStyle::GlobalMapMission &&
           std::find(settings->levelsWithTutorial.begin(), settings->levelsWithTutorial.end(),
                     settings->currentMissionIndex) != settings->levelsWithTutorial.end();
}

void UIBonusesPanel::Start() {
    if (isTutorialLevel()) {
        // On a tutorial level the buttons are hidden, and the return skips the indicators and the
        // start tile. The event subscriptions made in Awake stay, so the tutorial can still
        // trigger a replacement.
        for (auto& [type, button] : bonusButtons)
            if (button) button->gameObject()->SetActive(false);
        return;
    }
    UpdateCooldownIndicators();
    if (HexOfWorld* start = DefaultHex()) start->UpdateNeightbours();
}

void UIBonusesPanel::OnDestroy() {
    for (auto& [type, button] : bonusButtons) {
        if (!button) continue;
        // Awake gave each button at most one of these handlers; all three are dropped here instead
        // of repeating the mapping from type to handler.
        button->onClick.Unsubscribe(this, &UIBonusesPanel::OnRemoveHexFromFieldClick);
        button->onClick.Unsubscribe(this, &UIBonusesPanel::OnSwapHexesClick);
        button->onClick.Unsubscribe(this, &UIBonusesPanel::OnReplaceTopHexClick);
    }
    Subscribe(false);
    currentBonusType = BonusType::NONE;
}

// One list serves both directions, so an event added here is also released in OnDestroy. The
// events outlive the panel, and a handler left behind would be called on a destroyed object.
void UIBonusesPanel::Subscribe(bool on) {
    auto wire = [this, on](auto& event, auto handler) {
        if (on) event.Subscribe(this, handler);
        else event.Unsubscribe(this, handler);
    };
    wire(BuildingCellDetection::OnHexSelectedBonusMode, &UIBonusesPanel::OnHexSelectedInBonusMode);
    wire(BuildingCellDetection::OnNewHexAddedToBoard, &UIBonusesPanel::OnNewHexPlacedOnBoard);
    wire(BuildingCellDetection::SetAllBonusButtonsStateEvent, &UIBonusesPanel::SetAllButtonsState);
    wire(BuildingCellDetection::HideBonusScreenEvent, &UIBonusesPanel::HideScreenBonuses);
    wire(screens::CloseGame::SetAllBonusButtonsStateEvent, &UIBonusesPanel::SetAllButtonsState);
    wire(screens::UIScreenAreYouSure::OnYesButtonPressed, &UIBonusesPanel::OnYesButtonClick);
    wire(screens::UIScreenAreYouSure::OnNoButtonPressed, &UIBonusesPanel::OnNoButtonClick);
    // The tutorial enters through the same handler as a click on the button, so it passes the same
    // deck, ad and cooldown checks.
    wire(screens::Tutorial::ReplaceTopHexInTutorialEvent, &UIBonusesPanel::OnReplaceTopHexClick);
}

// The start tile is looked up when first needed and then kept. The result is null while no spawner
// exists, and the next call looks again.
HexOfWorld* UIBonusesPanel::DefaultHex() {
    if (!defaultHex)
        if (auto* spawner = platform::FindObjectOfType<board::StartHexSpawner>()) defaultHex = spawner->startCell;
    return defaultHex.get();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UIBonusesPanel::OnRemoveHexFromFieldClick() { OnBonusClick(BonusType::RemoveHexFromField); }
void UIBonusesPanel::OnSwapHexesClick() { OnBonusClick(BonusType::SwapHexes); }
void UIBonusesPanel::OnReplaceTopHexClick() { OnBonusClick(BonusType::ReplaseTopHex); }

void UIBonusesPanel::OnBonusClick(BonusType type) {
    // Cancelling comes first, even if the click is then turned down: the old selection, question
    // and instruction are gone before any check below can return.
    HideScreenBonuses();
    // A wild tile dealt is a bonus in progress too: it goes back, refunded, before another starts
    // (a replacement would otherwise swap the wild tile itself away).
    if (auto* wild = platform::FindObjectOfType<UIBonusHex>()) wild->TakeBack();
    // The deck is tested before the ad branch, so a player with an empty deck is never shown an ad
    // for a replacement that has nothing to replace.
    if (type == BonusType::ReplaseTopHex) {
        auto* deck = board::SingletonHexCollection::Instance();
        if (!deck || deck->LeftHexsInDeck() <= 0) {
            Play(collaborators.playImpossibleAction);
            return;
        }
    }
    BonusParameters* parameters = Parameters(type);
    if (parameters && parameters->isUsagePerAdView) {
        // The ad ends later, when the panel may already be destroyed, so the callback holds a Ref
        // and tests it. It only grants a use; the bonus is not armed, and the player has to click
        // again to spend it.
        Ref<UIBonusesPanel> self(this);
        const std::string name = BonusTypeName(type);
        services::Advertising::ShowRewarded([self, name] {
            if (self) self->AddBonusesAfterAD(name);
        });
        return;
    }
    // A click during the cooldown ends here with nothing armed and nothing spent.
    if (!isCanBeUsed(type)) return;
    // A replacement needs no tap on the board, so it goes straight to its question and gets no
    // instruction.
    if (type != BonusType::ReplaseTopHex) CreateUIInstruction(type);
    SetActiveButton(type);
}

// Both limits must allow it: with 2 uses left and a cooldown of 3 the answer is no, and so it is
// with a cooldown of 0 and no uses. A type without parameters can never be used.
bool UIBonusesPanel::isCanBeUsed(BonusType type) const {
    const BonusParameters* parameters = Parameters(type);
    return parameters && parameters->cooldown == 0 && parameters->usesLeft > 0;
}

void UIBonusesPanel::SetActiveButton(BonusType type) {
    auto it = bonusButtons.find(type);
    platform::Button* button = it == bonusButtons.end() ? nullptr : it->second.get();
    if (activeButton && activeButton.get() == button) {
        activeButton.Reset();
        currentBonusType = BonusType::NONE;
        SetAllButtonsState(true);
        if (gameMode) gameMode->setCurrentMode(Mode::CameraControl);
        return;
    }
    activeButton = button;
    currentBonusType = type;
    SetAllButtonsState(false);
    // The bonus in progress keeps its full colour among the dimmed ones.
    if (BonusParameters* parameters = Parameters(type); parameters && parameters->buttonImageOn)
        parameters->buttonImageOn->color.a = 1.0f;
    if (gameMode) gameMode->setCurrentMode(Mode::BonusAction);
    SetTopButtonsStatusEvent.Invoke(false);
    StatusUIHexPreviewCurrentEvent.Invoke(false);
    if (type != BonusType::ReplaseTopHex) return;
    // While the tutorial runs, the replacement is applied at once without a question. The use is
    // spent before ResetObjectsAndVars, whose refresh of the indicators then shows the new count
    // and cooldown.
    if (board::TutorialProgress* tutorial = RunningTutorial()) {
        UpCurrentBonusCooldown(type);
        Play(collaborators.playSwap);
        tutorial->NextScreen();
        if (auto* deck = board::SingletonHexCollection::Instance()) deck->ReplaceTopHex();
        screens::ScreensHelper<screens::UIScreenAreYouSure>::Hide();
        ResetObjectsAndVars();
    } else {
        ShowQuestion(type);
    }
}

void UIBonusesPanel::ShowQuestion(BonusType type) {
    if (!UIScreenQuestions || !dynamicObjectsCanvas) {
        platform::Log::Error("UIBonusesPanel: no question template or no canvas to show it on");
        return;
    }
    // The copy is parented to the dynamic canvas because HideScreenBonuses clears the screen by
    // destroying that canvas's children; a question placed elsewhere would stay open.
    platform::GameObject* copy = UIScreenQuestions.Instantiate(dynamicObjectsCanvas->transform());
    screenAreYouSure = copy ? copy->GetComponentInChildren<screens::UIScreenAreYouSure>(true) : nullptr;
    if (!screenAreYouSure) {
        platform::Log::Error("UIBonusesPanel: the question template carries no UIScreenAreYouSure");
        return;
    }
    // Only types listed in `questions` get their own text, under the key made of the type name and
    // the suffix; the others keep what the template shows.
    if (questions.count(type)) screenAreYouSure->SetQuestionKey(std::string(BonusTypeName(type)) + QUESTIONS_ID_LOCALIZATION);
    PlaceQuestionClearOfTheSelection();
}

// The question asks about the tiles picked: it stands high, or lower down where it would hide one.
void UIBonusesPanel::PlaceQuestionClearOfTheSelection() {
    platform::RectTransform* card = screenAreYouSure ? screenAreYouSure->card.get() : nullptr;
    platform::Camera* camera = platform::Camera::main();
    if (!card || !camera) return;
    std::vector<glm::vec2> tiles;
    for (const auto& hex : {firstSelectedHex, secondSelectedHex})
        if (hex) tiles.emplace_back(camera->WorldToScreenPoint(hex->transform()->position()));
    // A replacement picks no tiles, so its question keeps the template's place.
    if (tiles.empty()) return;
    // Round a tile's centre: about half a tile on the screen.
    const float reach = 0.08f * static_cast<float>(platform::Screen::height);
    // Counts the picked tiles under the card or within `reach` of its edges. On a screen 1000
    // pixels high the reach is 80, so a tile centre 70 pixels beside the card counts as hidden.
    // The rectangle is read anew on each call because the card moves between calls.
    auto hidden = [&] {
        const glm::vec4 r = card->screenRect();
        return std::count_if(tiles.begin(), tiles.end(), [&](glm::vec2 t) {
            return t.x > r.x - reach && t.x < r.x + r.z + reach && t.y > r.y - reach && t.y < r.y + r.w + reach;
        });
    };
    const glm::vec2 high = card->anchoredPosition();
    const auto hiddenHigh = hidden();
    if (hiddenHigh == 0) return;
    card->SetAnchoredPosition({high.x, kQuestionLowY});
    // The low place is kept unless it hides more tiles than the high one. With one tile hidden
    // high and one low the card stays low; with one high and two low it goes back.
    if (hidden() > hiddenHigh) card->SetAnchoredPosition(high);
}

void UIBonusesPanel::CreateUIInstruction(BonusType type) {
    // A type missing from `whatToDoByClicking` has no instruction, and the bonus works without it.
    if (!whatToDoByClicking.count(type) || !UIInstruction || !dynamicObjectsCanvas) return;
    platform::GameObject* copy = UIInstruction.Instantiate(dynamicObjectsCanvas->transform());
    instructionByClicking = copy ? copy->GetComponentInChildren<screens::UIInstruction>(true) : nullptr;
    if (instructionByClicking && instructionByClicking->uiInstructionLocalization)
        instructionByClicking->uiInstructionLocalization->SetKey(std::string(BonusTypeName(type)) +
                                                                WHAT_TO_DO_BY_CLICKING_ID_LOCALIZATION);
}

void UIBonusesPanel::DeleteUIInstruction() {
    if (!instructionByClicking) return;
    platform::GameObject* root = instructionByClicking->gameObject();
    // The component may sit deep inside the copied template, so this climbs to the direct child of
    // the canvas; destroying only the component's own object would leave the rest of the copy on
    // the screen.
    while (root->transform()->parent() && dynamicObjectsCanvas &&
           root->transform()->parent() != dynamicObjectsCanvas->transform())
        root = root->transform()->parent()->gameObject();
    platform::Destroy(root);
    instructionByClicking.Reset();
}

void UIBonusesPanel::CreateUIElements(HexOfWorld* /*hex*/) { ShowQuestion(currentBonusType); }

// ---------------------------------------------------------------------------------------------
// Taps on the board

bool UIBonusesPanel::isPickable(const HexOfWorld* hex) const {
    // The start tile and the tile laid last can't be picked. The start tile is compared through
    // the cached reference, so DefaultHex must have run before.
    return hex && hex != defaultHex.get() && hex != BuildingCellDetection::lastCreatedCell.get();
}

// A chosen tile shows its frame and the outline of what the bonus will act on.
void UIBonusesPanel::Select(HexOfWorld* hex) {
    ShowFrame(hex, true);
    SetOutline(hex, true);
}

// A refused tap cancels the whole bonus, not just that tap: HideScreenBonuses also drops a first
// tile already picked. No use is spent, since counters change only when a bonus is applied.
void UIBonusesPanel::Refuse() {
    Play(collaborators.playImpossibleAction);
    HideScreenBonuses();
}

void UIBonusesPanel::OnHexSelectedInBonusMode(HexOfWorld* hex) {
    if (!hex || !isCanBeUsed(currentBonusType)) return;
    // Called for its side effect: it fills `defaultHex`, which isPickable reads but, being const,
    // can't look up.
    DefaultHex();
    switch (currentBonusType) {
        case BonusType::ReplaseTopHex: DeleteUIInstruction(); return;
        case BonusType::RemoveHexFromField:
            DeleteUIInstruction();
            // Once a tile is picked its question is open, and further taps are ignored instead of
            // changing the choice.
            if (firstSelectedHex) return;
            if (!isPickable(hex)) return Refuse();
            firstSelectedHex = hex;
            Select(hex);
            CreateUIElements(hex);
            return;
        case BonusType::SwapHexes:
            // A table may still miss a tile laid next to it since it was last filled; the tests
            // below read the board as it stands.
            hex->UpdateNeightbours();
            if (HexOfWorld* first = firstSelectedHex.get()) first->UpdateNeightbours();
            if (!firstSelectedHex) {
                if (!isPickable(hex) || !hex->isHasFreeSide()) return Refuse();
                firstSelectedHex = hex;
                Select(hex);
                return;
            }
            if (!secondSelectedHex) {
                HexOfWorld* first = firstSelectedHex.get();
                // The second tile must be another tile, a direct neighbour of the first, and pass
                // the same tests as the first did.
                if (hex == first || !first->isHexNeightbourOfHex(hex) || !isPickable(hex) || !hex->isHasFreeSide())
                    return Refuse();
                DeleteUIInstruction();
                // Stored before the chain test, so that a refusal finds this tile in the selection
                // and removes its frame and outline as well.
                secondSelectedHex = hex;
                Select(hex);
                if (!isChainOkay(first, hex)) return Refuse();
                CreateUIElements(hex);
                return;
            }
            // With both tiles picked, a third tap cancels the swap together with its question.
            return Refuse();
        case BonusType::NONE: return;
    }
}

// Tests both halves of the swap, the first tile's data at the second place and the reverse,
// because one tile may fit while the other breaks a connection. Only the data is compared; nothing
// on the board moves.
bool UIBonusesPanel::isChainOkay(const HexOfWorld* hex1, const HexOfWorld* hex2) {
    if (!hex1 || !hex2 || !hex1->data || !hex2->data) return false;
    return FitsAtPartnerPlace(*hex1->data, *hex2, *hex1) && FitsAtPartnerPlace(*hex2->data, *hex1, *hex2);
}

// ---------------------------------------------------------------------------------------------
// The answer

void UIBonusesPanel::OnYesButtonClick() {
    switch (currentBonusType) {
        case BonusType::ReplaseTopHex: ApplyReplaceTopHex(); break;
        case BonusType::SwapHexes: ApplySwap(); break;
        case BonusType::RemoveHexFromField: ApplyRemoval(); break;
        case BonusType::NONE: break;
    }
    // The order matters: the Apply methods read the selection, which is cleared here, and by the
    // time HideScreenBonuses runs the type is NONE, so it acts only if something is still on the
    // canvas.
    ResetObjectsAndVars();
    HideScreenBonuses();
}

// Nothing has to be refunded: a use is spent only in the Apply methods, which run on the yes
// answer.
void UIBonusesPanel::OnNoButtonClick() {
    HideScreenBonuses();
    screens::ScreensHelper<screens::UIScreenAreYouSure>::Hide();
}

void UIBonusesPanel::ApplyReplaceTopHex() {
    UpCurrentBonusCooldown(BonusType::ReplaseTopHex);
    Play(collaborators.playSwap);
    if (board::TutorialProgress* tutorial = RunningTutorial()) tutorial->NextScreen();
    if (auto* deck = board::SingletonHexCollection::Instance()) deck->ReplaceTopHex();
}

void UIBonusesPanel::ApplySwap() {
    HexOfWorld* hex1 = firstSelectedHex.get();
    HexOfWorld* hex2 = secondSelectedHex.get();
    if (!hex1 || !hex2) return;
    // The fit is tested again at the moment of the answer, and a pair that fails it costs no use.
    if (!isChainOkay(hex1, hex2)) return;
    UpCurrentBonusCooldown(BonusType::SwapHexes);
    // Both positions are taken before either tile moves, since each is the other's target.
    const platform::Vector3 p1 = hex1->transform()->position();
    const platform::Vector3 p2 = hex2->transform()->position();
    // The save gets the final positions right away, each tile with its partner's place, while on
    // the screen the tiles still have to travel for kSwapSeconds.
    if (auto* save = platform::FindObjectOfType<persistence::SaveLoadFreeGame>()) save->OverwritingSaveDataHex(hex1, p2, hex2, p1);
    platform::DOMove(hex1->transform(), p2, kSwapSeconds);
    platform::DOMove(hex2->transform(), p1, kSwapSeconds);
    Play(collaborators.playSwap);
    StartRoutine(cr_SwapCompletion(hex1, hex2, kSwapCompletionDelay));
}

void UIBonusesPanel::ApplyRemoval() {
    HexOfWorld* hex = firstSelectedHex.get();
    if (!hex) return;
    UpCurrentBonusCooldown(BonusType::RemoveHexFromField);
    // Copied while the tile still exists: the completion routine needs its neighbours after the
    // tile and its own table are gone.
    NeighbourTable neighbours = hex->neightbours;
    SetOutline(hex, false);
    if (auto* save = platform::FindObjectOfType<persistence::SaveLoadFreeGame>()) save->DeleteSaveDataHex(hex);
    // The listeners receive the tile itself, so both events must go out before it is destroyed.
    FindRemovingHexPositionFromWayPointEvent.Invoke(hex);
    RemoveHexEvent.Invoke(hex);
    platform::Destroy(hex->gameObject());
    // Cleared at once, so that the reset after the answer does not touch the destroyed tile.
    firstSelectedHex.Reset();
    // The removed tile is made up for with one more tile in the deck.
    if (auto* deck = board::SingletonHexCollection::Instance()) deck->AddHexes(1);
    Play(collaborators.playThrow);
    StartRoutine(cr_RemovalCompletion(std::move(neighbours)));
    // The callback captures nothing, so it does not depend on the panel still existing when the
    // delay ends.
    platform::DelayedCall(kCheckingTaskDelay, [] { CheckingTaskEvent.Invoke(); });
}

// Waits until the tiles have arrived and a physics step has passed, then refills the neighbour
// tables. The Refs are tested because a tile may have been destroyed during the wait. The events
// go out last, so listeners find the tables up to date.
platform::Routine UIBonusesPanel::cr_SwapCompletion(Ref<HexOfWorld> hex1, Ref<HexOfWorld> hex2, float delay) {
    co_await platform::WaitSeconds{delay};
    co_await platform::NextPhysicsStep{};
    if (!hex1 || !hex2) co_return;
    hex1->UpdateNeightbours();
    hex2->UpdateNeightbours();
    // The tiles around the swapped pair hold tables that still name the old partner, so they are
    // refilled too; a tile next to both is simply refilled twice.
    for (HexOfWorld* moved : {hex1.get(), hex2.get()})
        for (const auto& [side, neighbour] : moved->neightbours)
            if (neighbour) neighbour->UpdateNeightbours();
    OnHexesWasMoved.Invoke(hex1.get(), hex2.get());
    CheckingTaskEvent.Invoke();
}

// The table is taken by value because it must live on across the wait. After the physics step each
// former neighbour refills its own table, so that it no longer lists the removed tile.
platform::Routine UIBonusesPanel::cr_RemovalCompletion(NeighbourTable neighbours) {
    co_await platform::NextPhysicsStep{};
    for (const auto& [side, neighbour] : neighbours)
        if (neighbour) neighbour->UpdateNeightbours();
}

// ---------------------------------------------------------------------------------------------
// Counters and cooldowns

void UIBonusesPanel::StoreUses(BonusType type, const BonusParameters& parameters) const {
    PlayerPrefs::SetInt(persistence::PrefsKeys::Bonus(BonusTypeName(type)), parameters.usesLeft);
}

// The shared counter is spent in the store as well, so a restart refunds nothing, and never goes
// below 0, so an exhausted bonus stays an offer.
void UIBonusesPanel::UpCurrentBonusCooldown(BonusType type) {
    BonusParameters* used = Parameters(type);
    // The used bonus itself must have a use left; otherwise no counter changes, not even those
    // that share it.
    if (!used || used->usesLeft <= 0) return;
    for (auto& [otherType, parameters] : bonusParameters) {
        // With `sameCounter` each type loses a use, without it only the one played. Starting from
        // 3 and 3, one swap leaves 2 and 2 or 2 and 3.
        if (!sameCounter && otherType != type) continue;
        parameters.usesLeft = std::max(0, parameters.usesLeft - 1);
        StoreUses(otherType, parameters);
    }
    // Only the played type cools down, even when the counter is shared. A cooldown already running
    // is not restarted.
    if (used->cooldown == 0) used->cooldown = used->maxCooldown = used->numberHexCooldawn;
}

void UIBonusesPanel::OnNewHexPlacedOnBoard(HexOfWorld* /*hex*/) {
    for (auto& [type, parameters] : bonusParameters) {
        if (parameters.cooldown == 0) continue;
        // The cooldown is measured in tiles laid, not in time: one set to 3 reads 2, 1 and 0 after
        // the next three tiles, and the button opens at 0.
        parameters.cooldown -= 1;
        auto it = bonusButtons.find(type);
        platform::Button* button = it == bonusButtons.end() ? nullptr : it->second.get();
        // An exhausted bonus stays clickable: its click offers the advertisement.
        if (button) button->interactable = parameters.cooldown == 0;
    }
    // Comes after the loop because it has the last word on the buttons: it enables one with no
    // uses left even while its cooldown is still running.
    UpdateCooldownIndicators();
}

// Works as a switch, not a blend: any positive `alpha` makes the image opaque, zero or less makes
// it invisible, and the colour itself is kept.
void UIBonusesPanel::ChangeTransparency(platform::Image* image, int alpha) {
    if (image) image->color.a = alpha > 0 ? 1.0f : 0.0f;
}

void UIBonusesPanel::UpdateCooldownIndicators() {
    for (auto& [type, parameters] : bonusParameters) {
        auto it = bonusButtons.find(type);
        platform::Button* button = it == bonusButtons.end() ? nullptr : it->second.get();
        if (parameters.cooldown == 0) {
            if (parameters.imageNumberBonuses) parameters.imageNumberBonuses->sprite = parameters.numberBonusesOn;
            if (button) button->interactable = true;
            ChangeTransparency(parameters.buttonImageOn, 1);
            ChangeTransparency(parameters.buttonImageOff, 0);
        } else if (parameters.maxCooldown >= 1) {
            ChangeTransparency(parameters.buttonImageOn, 0);
            ChangeTransparency(parameters.buttonImageOff, 1);
        }
        // Placed after the cooldown branches so that it overrides them: with no uses left and no
        // cooldown, the "on" look set above is turned off again. The flag makes the next click
        // offer an ad, and the button is enabled so that this click is possible.
        if (parameters.usesLeft == 0) {
            if (parameters.imageNumberBonuses) parameters.imageNumberBonuses->sprite = parameters.numberBonusesOff;
            ChangeTransparency(parameters.buttonImageOn, 0);
            ChangeTransparency(parameters.buttonImageOff, 1);
            parameters.isUsagePerAdView = true;
            if (button) button->interactable = true;
            ViewingADSForBonusEvent.Invoke(parameters.buttonImageOff.get());
        }
        if (parameters.usesLeftText) parameters.usesLeftText->text = std::to_string(parameters.usesLeft);
        // The badge shows only when waiting helps: 2 uses and a cooldown of 3 show "3", while no
        // uses and a cooldown of 3 show nothing, because then the ad is the way on.
        const bool cooling = parameters.cooldown > 0 && parameters.usesLeft > 0;
        if (parameters.cooldownText) parameters.cooldownText->text = cooling ? std::to_string(parameters.cooldown) : "";
        if (parameters.cooldownBadge) parameters.cooldownBadge->SetActive(cooling);
    }
}

void UIBonusesPanel::SetAllButtonsState(bool state) {
    for (BonusType type : kBonusTypes) {
        auto it = bonusButtons.find(type);
        if (it != bonusButtons.end() && it->second) it->second->interactable = state;
        BonusParameters* parameters = Parameters(type);
        // The "on" image of a cooling bonus is left alone: UpdateCooldownIndicators has made it
        // invisible, and setting its alpha here would bring it back.
        if (parameters && parameters->cooldown == 0 && parameters->buttonImageOn)
            parameters->buttonImageOn->color = {1.0f, 1.0f, 1.0f, state ? 1.0f : 0.5f};
    }
}

void UIBonusesPanel::AddBonusesAfterAD(const std::string& typeName) {
    const BonusType type = BonusTypeByName(typeName);
    const BonusParameters* parameters = Parameters(type);
    const std::string key = persistence::PrefsKeys::Bonus(typeName);
    // What the counter shows is what is stored, so the ad adds one to the same number.
    const int32_t shown = parameters ? parameters->usesLeft : std::max(0, PlayerPrefs::GetInt(key, 0));
    // The store is written first because UpdateUINumberBonuses reads the count back from it. With
    // 0 shown, 1 is stored, and the counter then becomes 1.
    PlayerPrefs::SetInt(key, shown + 1);
    UpdateUINumberBonuses(typeName);
    UpdateCooldownIndicators();
}

void UIBonusesPanel::UpdateUINumberBonuses(const std::string& typeName) {
    BonusParameters* parameters = Parameters(BonusTypeByName(typeName));
    if (!parameters) return;
    const std::string key = persistence::PrefsKeys::Bonus(typeName);
    if (PlayerPrefs::HasKey(key)) parameters->usesLeft = std::max(0, PlayerPrefs::GetInt(key));
    if (parameters->usesLeftText) parameters->usesLeftText->text = std::to_string(parameters->usesLeft);
    // Has to be cleared here, since UpdateCooldownIndicators only ever sets it; left on, the next
    // click would start another ad instead of the bonus. The cooldown goes to 0 as well, so the
    // earned use can be played at once.
    parameters->isUsagePerAdView = false;
    parameters->cooldown = 0;
    parameters->maxCooldown = 0;
    if (parameters->buttonImageOff)
        if (platform::Transform* parent = parameters->buttonImageOff->transform()->parent())
            if (auto* view = parent->gameObject()->GetComponent<services::AdsLoadedView>()) {
                view->HideIcons();
                view->StopUpdateIcon();
            }
    ChangeTransparency(parameters->buttonImageOn, 1);
    ChangeTransparency(parameters->buttonImageOff, 0);
}

// ---------------------------------------------------------------------------------------------
// Cancel and reset

// A bonus in progress is cancelled even when it shows nothing (a type without an instruction), so
// that no tap leaves it armed.
void UIBonusesPanel::HideScreenBonuses() {
    const bool shown = dynamicObjectsCanvas && !dynamicObjectsCanvas->transform()->children().empty();
    // With nothing shown and nothing armed there is nothing to cancel, so the reset and its events
    // are skipped.
    if (!shown && currentBonusType == BonusType::NONE) return;
    if (shown)
        for (platform::Transform* child : dynamicObjectsCanvas->transform()->children())
            platform::Destroy(child->gameObject());
    instructionByClicking.Reset();
    screenAreYouSure.Reset();
    ResetObjectsAndVars();
    SetAllButtonsState(true);
}

void UIBonusesPanel::ResetObjectsAndVars() {
    // The marks are removed while the references still lead to the tiles; after the two resets
    // below they could no longer be found.
    for (HexOfWorld* chosen : {firstSelectedHex.get(), secondSelectedHex.get()}) {
        SetOutline(chosen, false);
        ShowFrame(chosen, false);
    }
    firstSelectedHex.Reset();
    secondSelectedHex.Reset();
    currentBonusType = BonusType::NONE;
    activeButton.Reset();
    SetAllButtonsState(true);
    // During the tutorial the top buttons stay switched off after a bonus.
    if (!RunningTutorial()) SetTopButtonsStatusEvent.Invoke(true);
    UpdateCooldownIndicators();
    StatusUIHexPreviewCurrentEvent.Invoke(true);
    if (gameMode) gameMode->setCurrentMode(Mode::CameraControl);
}

}  // namespace hexmoor::bonuses

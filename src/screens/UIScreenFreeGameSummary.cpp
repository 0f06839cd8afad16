/*
 * Gathers a free game's results from the scene and shows them on a card with three ways out.
 * Collect reads the trackers into a plain Results, and Show fills the card from that alone, apart
 * from the names and colours it takes from the loaded content. New game and menu both pass through
 * Leave, which disables the buttons, before they ask for another scene; back to board only
 * destroys the card.
 */
#include "screens/UIScreenFreeGameSummary.h"

#include <algorithm>
#include <string>

#include "chains/ChainDetection.h"
#include "chains/QuestsTracker.h"
#include "chains/UIChainsScoresTracker.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "persistence/DeleteFreeGameSaves.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameLaunch.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneNames.h"
#include "services/analytics/AnalyticsEventer.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using platform::Engine;

// A tracker absent from the scene leaves its fields at zero or its list empty, so the results can
// be shown either way.
UIScreenFreeGameSummary::Results UIScreenFreeGameSummary::Collect() {
    Results results;
    Engine& engine = Engine::Get();
    if (auto* scores = engine.FindObjectOfType<chains::UIChainsScoresTracker>()) results.score = scores->scores();
    if (auto* quests = engine.FindObjectOfType<chains::QuestsTracker>()) {
        results.questsCompleted = quests->questsComplite;
        results.questsFailed = quests->questsFailed;
    }
    if (auto* tracker = engine.FindObjectOfType<chains::ChainDetection>())
        for (SideType type : board::HexSideData::AllTypes()) {
            const auto* chains = type == SideType::Nothing ? nullptr : tracker->ChainsOf(type);
            if (!chains) continue;
            // Each kind is listed once, by its longest chain: chains of 3, 7 and 5 tiles give 7.
            // Null chains are passed over, and a kind still at 0 is left out.
            size_t longest = 0;
            for (const auto& chain : *chains)
                if (chain) longest = std::max(longest, chain->size());
            if (longest > 0) results.longestChains.emplace_back(type, static_cast<int32_t>(longest));
        }
    // Equal lengths have no order of their own here; the stable sort keeps them as AllTypes gave
    // them. Lengths 4, 7, 4 become 7 and then the two 4s in their first order.
    std::stable_sort(results.longestChains.begin(), results.longestChains.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return results;
}

void UIScreenFreeGameSummary::Show(const Results& results) {
    shown_ = results;
    if (scoreText) scoreText->text = std::to_string(results.score);
    if (questsText)
        questsText->SetTokens({{"done", std::to_string(results.questsCompleted)}, {"failed", std::to_string(results.questsFailed)}});
    // Without loaded content the rows fall back to the side type's own name as the key, and the
    // marks keep their colour.
    const content::ContentDatabase* db = content::GameContent::loaded() ? &content::GameContent::Get() : nullptr;
    for (size_t i = 0; i < chainRows.size(); ++i) {
        ChainRow& row = chainRows[i];
        const bool listed = i < results.longestChains.size();
        if (row.row) row.row->SetActive(listed);
        if (!listed) continue;
        // Even indexes start a line, and such a row is alone when no listed row follows it. With 5
        // kinds and 8 rows, index 4 is alone (4 + 1 >= 5) and goes to x 0, while index 2 is not (3
        // < 5). Taking the smaller count also covers more kinds than rows.
        const bool alone = i % 2 == 0 && i + 1 >= std::min(results.longestChains.size(), chainRows.size());
        if (auto* place = row.row ? row.row->GetComponent<platform::RectTransform>() : nullptr)
            place->SetAnchoredPosition({alone ? 0.0f : row.columnX, place->anchoredPosition().y});
        const auto [type, tiles] = results.longestChains[i];
        const board::HexSideData* kind = db ? db->sideKind(type) : nullptr;
        if (row.name) row.name->SetKey(kind ? kind->localization : std::string(board::HexSideData::TypeName(type)));
        if (row.tiles) row.tiles->text = std::to_string(tiles);
        if (auto* mark = row.mark ? row.mark->GetComponent<platform::Image>() : nullptr; mark && kind) mark->color = kind->color;
    }
    if (noChainsText) noChainsText->gameObject()->SetActive(results.longestChains.empty());
    // Two rows share a line, rounded up, with at least one line kept for the note: 0 kinds give 1
    // line, 2 give 1, 5 give 3 and 8 give 4.
    const size_t listed = std::min(results.longestChains.size(), chainRows.size());
    const float lines = static_cast<float>(std::max<size_t>(1, (listed + 1) / 2));
    if (card) card->SetSizeDelta({card->sizeDelta().x, cardHeightAroundRows + lines * rowHeight});
}

void UIScreenFreeGameSummary::Awake() {
    if (newGame) newGame->onClick.Subscribe(this, &UIScreenFreeGameSummary::OnNewGame);
    if (menu) menu->onClick.Subscribe(this, &UIScreenFreeGameSummary::OnMenu);
    if (backToBoard) backToBoard->onClick.Subscribe(this, &UIScreenFreeGameSummary::OnBackToBoard);
}

void UIScreenFreeGameSummary::OnDestroy() {
    if (newGame) newGame->onClick.Unsubscribe(this, &UIScreenFreeGameSummary::OnNewGame);
    if (menu) menu->onClick.Unsubscribe(this, &UIScreenFreeGameSummary::OnMenu);
    if (backToBoard) backToBoard->onClick.Unsubscribe(this, &UIScreenFreeGameSummary::OnBackToBoard);
}

void UIScreenFreeGameSummary::OnNewGame() {
    Leave();
    // The finished game's save goes first, as the free-game popup's new game erases it.
    persistence::DeleteFreeGameSaves::EraseSaves();
    // If no content is loaded, the new game takes the default sizes of ContentSettings.
    content::ContentSettings sizes;
    if (content::GameContent::loaded()) sizes = content::GameContent::Get().settings();
    services::AnalyticsEventer::AddLog("free");
    GameLaunch::StartFreeGame(sizes.startHexAmountFreeGame, sizes.numberQuests);
}

void UIScreenFreeGameSummary::OnMenu() {
    Leave();
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (auto* loading = LoadingScreen::instance()) loading->LoadScene(SceneNames::MAIN_MENU);
}

// Destroys its own object directly: HideScreen would look for a copy in _gameObjectOnScene
// instead, and would raise _OnHide.
void UIScreenFreeGameSummary::OnBackToBoard() { platform::Destroy(gameObject()); }

// Nothing in this class enables the buttons again, so call it only on the way to another scene.
void UIScreenFreeGameSummary::Leave() {
    // The card stays up until the scene changes: a second press must not start a second load.
    for (platform::Button* button : {newGame.get(), menu.get(), backToBoard.get()})
        if (button) button->interactable = false;
}

}  // namespace hexmoor::screens

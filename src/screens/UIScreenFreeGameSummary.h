#pragma once
#include <utility>
#include <vector>

#include "board/HexSideData.h"
#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class GameObject;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// The card shown when a free game's deck is played out: the score, the quests completed and failed,
// the longest chain of each kind on the board; a new free game, back to the menu, or back to the
// board (whose bonuses may still bring a tile). The board and its save stay as they are, so a
// continued game shows the card again.
class UIScreenFreeGameSummary : public UIScreen {
public:
    using SideType = board::HexSideData::SideType;

    struct Results {
        int32_t score = 0;
        int32_t questsCompleted = 0;
        int32_t questsFailed = 0;
        // Kinds with a chain on the board, longest first (ties in side type order): tiles of the longest.
        std::vector<std::pair<SideType, int32_t>> longestChains;
    };
    // At most this many chain kinds are listed, in two columns.
    static constexpr size_t MAX_CHAIN_ROWS = 8;

    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::LocalizedText> questsText;
    platform::Ref<platform::LocalizedText> noChainsText;
    // One per listed kind, in order: the row, its colour mark, its name and its tile count.
    struct ChainRow {
        platform::Ref<platform::GameObject> row;
        platform::Ref<platform::GameObject> mark;
        platform::Ref<platform::LocalizedText> name;
        platform::Ref<platform::Text> tiles;
        // Its column's place; a row alone on the last line stands in the middle instead.
        float columnX = 0.0f;
    };
    std::vector<ChainRow> chainRows;
    // The card fits its lines of chains (two a line; one line for the note of none).
    platform::Ref<platform::RectTransform> card;
    float cardHeightAroundRows = 0.0f;
    float rowHeight = 0.0f;
    platform::Ref<platform::Button> newGame;
    platform::Ref<platform::Button> menu;
    platform::Ref<platform::Button> backToBoard;

    // What the scene's trackers say now.
    static Results Collect();
    void Show(const Results& results);
    const Results& shown() const { return shown_; }

    // A fresh free game of the designer's size, as the free-game popup's new game starts one.
    void OnNewGame();
    void OnMenu();
    void OnBackToBoard();

    void Awake() override;
    void OnDestroy() override;

private:
    void Leave();
    Results shown_;
};

}  // namespace hexmoor::screens

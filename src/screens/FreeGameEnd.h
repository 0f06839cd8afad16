#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class Canvas;
}

namespace hexmoor::screens {

class UIScreenFreeGameSummary;

// Free play never ends in defeat; once its deck is played out and the board has settled (no tile
// waiting, the camera free, no other card up, quests judged and their reward tiles dealt), this
// shows the game's summary card. Closed to go on with the board, the card comes again only after the
// deck has held a tile again (a bonus that removes a tile deals one) and run out once more.
class FreeGameEnd : public platform::Component {
public:
    // The summary card (carries a UIScreenFreeGameSummary).
    platform::Template summaryTemplate;
    platform::Ref<platform::Canvas> dynamicObjectsCanvas;
    // How long the end must hold before the card comes: longer than a quest's judgement and a
    // restored board's chain search take.
    float settleSeconds = 1.5f;
    platform::Ref<UIScreenFreeGameSummary> summary;

    // Whether the game stands at its end now.
    static bool isDeckPlayedOut();

    void Update() override;

private:
    float heldSeconds_ = 0.0f;
    // Cleared once the card has been shown; set again when the deck holds a tile.
    bool armed_ = true;
};

}  // namespace hexmoor::screens

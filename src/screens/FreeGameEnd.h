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
// shows the game's summary card, once.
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
    bool shown_ = false;
};

}  // namespace hexmoor::screens

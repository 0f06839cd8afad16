#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace hexmoor::services {

// One in every scene that has music: shortly after the scene starts it asks for the scene's music.
class StartPlayBackgroundMusic : public platform::Component {
public:
    static constexpr float DELAY_SECONDS = 0.2f;
    static inline platform::Event<> PlayBackgroundMusicEvent;

    void Start() override;

private:
    platform::Routine cr_play();
};

}  // namespace hexmoor::services

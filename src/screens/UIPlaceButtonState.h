#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class GameObject;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::chains {
class QuestsTracker;
}

namespace hexmoor::screens {

// The Place button's look in its three states, told apart by colour and by a sign beside the label:
// the tile fits (green, a tick), it does not fit ("NoChain", grey, a cross, not pressable), or it
// fits but confirming would push a quest's chain past its asked score, so that quest would fail
// (orange, an exclamation mark and a caption saying so on a second line; still pressable). The
// button grows by that line, so whatever keeps the button clear of the board keeps the caption clear
// too. The placement controller decides interactable and phrase; this only shows them and the
// quests' verdict.
class UIPlaceButtonState : public platform::Component {
public:
    enum class State { Place, NoChain, QuestFails };
    static const char* StateName(State state);

    static constexpr glm::vec4 kPlaceColor{0.42f, 0.78f, 0.45f, 1.0f};
    static constexpr glm::vec4 kNoChainColor{0.62f, 0.62f, 0.64f, 1.0f};
    static constexpr glm::vec4 kQuestFailsColor{0.96f, 0.49f, 0.16f, 1.0f};

    platform::Ref<platform::Button> button;
    // The sign beside the label.
    platform::Ref<platform::Text> sign;
    // The second line shown while a quest would fail.
    platform::Ref<platform::GameObject> caption;
    float captionHeight = 22.0f;
    platform::Ref<chains::QuestsTracker> quests;

    // The state shown now.
    State state() const { return state_; }
    // The state the button should show for the current tile and quests.
    State Evaluate() const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(State state);
    State state_ = State::Place;
    bool applied_ = false;
    float baseHeight_ = -1.0f;
};

}  // namespace hexmoor::screens

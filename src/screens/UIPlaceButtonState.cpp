/*
 * Works out which of three looks the Place button needs and writes it to the button, its sign and
 * its caption. Evaluate derives the state from the button and the quests tracker, and Apply writes
 * it only when it differs from the last one applied, so the check in LateUpdate costs little.
 */
#include "screens/UIPlaceButtonState.h"

#include "chains/QuestsTracker.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hexmoor::screens {

const char* UIPlaceButtonState::StateName(State state) {
    switch (state) {
        case State::Place: return "Place";
        case State::NoChain: return "NoChain";
        case State::QuestFails: return "QuestFails";
    }
    return "Place";
}

UIPlaceButtonState::State UIPlaceButtonState::Evaluate() const {
    // Not pressable comes before the quests' verdict, so a tile that does not fit never shows the
    // warning.
    if (!button || !button->interactable) return State::NoChain;
    if (quests && quests->isAnyQuestAboveRequirement()) return State::QuestFails;
    return State::Place;
}

void UIPlaceButtonState::OnEnable() {
    // Shown again for a new tile: the right look from its first frame.
    applied_ = false;
    Apply(Evaluate());
}

void UIPlaceButtonState::LateUpdate() { Apply(Evaluate()); }

void UIPlaceButtonState::Apply(State state) {
    if (applied_ && state == state_) return;
    state_ = state;
    applied_ = true;
    platform::Button* target = button.get();
    if (!target) return;
    const glm::vec4 base = state == State::QuestFails ? kQuestFailsColor : kPlaceColor;
    target->colors.normalColor = base;
    target->colors.highlightedColor = base * glm::vec4(0.86f, 0.86f, 0.86f, 1.0f);
    target->colors.pressedColor = base * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f);
    target->colors.disabledColor = kNoChainColor;
    if (platform::Text* mark = sign.get()) {
        // Indexed by the enum's value: the order must follow State.
        static constexpr const char* kSigns[] = {"\u2714", "\u2718", "!"};
        mark->text = kSigns[static_cast<int>(state)];
    }
    if (platform::GameObject* note = caption.get()) note->SetActive(state == State::QuestFails);
    if (auto* rect = target->GetComponent<platform::RectTransform>()) {
        // Measured once, before the first resize; measured later it could already include the
        // caption. From a base of 60 the height is 60 or 82.
        if (baseHeight_ < 0.0f) baseHeight_ = rect->rect().w;
        rect->SetSizeWithCurrentAnchors(1, baseHeight_ + (state == State::QuestFails ? captionHeight : 0.0f));
    }
}

}  // namespace hexmoor::screens

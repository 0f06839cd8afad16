#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroupChain.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::platform {

class Graphic;

// Base of the controls the player operates (buttons, toggles, sliders): whether it can be used
// now (its own flag and the canvas groups above) and the colour tint of its target graphic by state.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

protected:
    void ApplyTint(bool instant);

private:
    // Asked every frame by the tint.
    mutable CanvasGroupChain groups_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    glm::vec4 shownTint_{1.0f};
};

}  // namespace hexmoor::platform

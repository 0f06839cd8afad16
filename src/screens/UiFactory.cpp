/*
 * Assembles interface objects out of game objects and components and keeps nothing between calls.
 * Element and Stretched make a bare rectangle under a parent; Panel paints a background onto an
 * element that already exists, while Picture, Label and Button start from Element. Button also
 * runs through Panel and Label, so a change to either alters buttons as well. The returned pointer
 * is the piece a caller may adjust further: the object, its image, its text or its button.
 */
#include "screens/UiFactory.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/sound/UIButtonSound.h"

namespace hexmoor::screens {

using namespace platform;

// Takes no parent and passes no scene, unlike Element, so the canvas is created as a root.
GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Weighs width and height equally against the reference resolution, so neither side alone sets
    // the scale.
    scaler->matchWidthOrHeight = 0.5f;
    // The qualifier is needed: inside this class plain `Canvas` names the method, not the
    // component. Button below has the same clash.
    go->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* UiFactory::Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size, glm::vec2 pivot) {
    auto* go = GameObject::Create(name, parent ? parent->scene() : nullptr);
    // Parented before Place, so the anchor is applied with the parent rectangle already in
    // position. A null parent skips this step and leaves a root object created with a null scene.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RectTransform>()->Place(anchor, position, size, pivot);
    return go;
}

// Like Element, but the size follows the parent: with both insets left at zero the element fills
// it exactly.
GameObject* UiFactory::Stretched(GameObject* parent, const std::string& name, glm::vec2 insetMin, glm::vec2 insetMax) {
    auto* go = GameObject::Create(name, parent ? parent->scene() : nullptr);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RectTransform>()->Stretch(insetMin, insetMax);
    return go;
}

// Adds the image to `element` itself rather than to a child, so `element` must not be null. Unlike
// Picture, it leaves the image's raycastTarget at its default.
Image* UiFactory::Panel(GameObject* element, glm::vec4 color, float radius) {
    auto* image = element->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Image* UiFactory::Picture(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec4 color,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* image = Element(parent, name, anchor, position, size)->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

platform::Button* UiFactory::Button(GameObject* parent, const std::string& name, const std::string& phraseKey,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    GameObject* go = Element(parent, name, anchor, position, size);
    // Corner radius and font size follow the height: a button 60 high gets a radius of 18 and a
    // label of 25.2.
    Panel(go, color, size.y * 0.3f);
    auto* button = go->AddComponent<platform::Button>();
    // A hover a player notices: the button darkens a step under the pointer, two when pressed.
    button->colors.highlightedColor = {0.86f, 0.86f, 0.86f, 1.0f};
    // A second step of 0.14: 1.0, then 0.86, then 0.72. Alpha stays at 1 so the button does not
    // turn see-through.
    button->colors.pressedColor = {0.72f, 0.72f, 0.72f, 1.0f};
    go->AddComponent<services::UIButtonSound>();
    // The label is a centred child of the button's own size. The key is passed twice, as the
    // starting text and as the phrase to look up, so with an empty key the label starts blank and
    // gets no LocalizedText.
    Label(go, name + "Label", phraseKey, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size, Palette::buttonText, phraseKey)
        ->raycastTarget = false;
    return button;
}

Text* UiFactory::Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                       const std::string& phraseKey) {
    GameObject* go = Element(parent, name, anchor, position, size);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    // Without a key no LocalizedText is added, and the text given above stays as it is.
    if (!phraseKey.empty()) go->AddComponent<LocalizedText>()->SetKey(phraseKey);
    return label;
}

}  // namespace hexmoor::screens

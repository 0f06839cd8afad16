#pragma once
#include <string>

#include <glm/glm.hpp>

namespace hexmoor::platform {
class GameObject;
class Button;
class Text;
class Image;
class RectTransform;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// Builds the game's interface elements in one consistent look: overlay canvases scaled from a
// 1280x720 reference, rounded panels, buttons with localized labels, text.
class UiFactory {
public:
    struct Palette {
        // Cards are opaque: a board showing through a card makes its text hard to read.
        static constexpr glm::vec4 panel{0.10f, 0.14f, 0.20f, 1.0f};
        static constexpr glm::vec4 panelLight{0.96f, 0.93f, 0.84f, 1.0f};
        static constexpr glm::vec4 button{0.98f, 0.76f, 0.26f, 1.0f};
        static constexpr glm::vec4 buttonText{0.18f, 0.12f, 0.05f, 1.0f};
        static constexpr glm::vec4 text{0.97f, 0.97f, 0.95f, 1.0f};
        static constexpr glm::vec4 darkText{0.16f, 0.16f, 0.20f, 1.0f};
        static constexpr glm::vec4 accent{0.42f, 0.78f, 0.45f, 1.0f};
    };

    // A root screen-overlay canvas covering the screen.
    static platform::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
    // An element placed at an anchor of its parent with a fixed size (pivot in the middle).
    static platform::GameObject* Element(platform::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                         glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
    // An element stretched over its parent with insets.
    static platform::GameObject* Stretched(platform::GameObject* parent, const std::string& name,
                                           glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});
    static platform::Image* Panel(platform::GameObject* element, glm::vec4 color = Palette::panel, float radius = 14.0f);
    // A sprite in its own element that lets touches through to what lies under it.
    static platform::Image* Picture(platform::GameObject* parent, const std::string& name, const std::string& sprite,
                                    glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // A button whose label shows the phrase of `phraseKey` (a plain label when the key is empty).
    static platform::Button* Button(platform::GameObject* parent, const std::string& name, const std::string& phraseKey,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                    glm::vec4 color = Palette::button);
    // A text label; with a phrase key it follows the language.
    static platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text,
                                 float fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                 glm::vec4 color = Palette::text, const std::string& phraseKey = "");
};

}  // namespace hexmoor::screens

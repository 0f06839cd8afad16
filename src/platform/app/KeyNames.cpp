/*
 * Turns SDL key codes into the engine's key names, by counting where SDL numbers keys in a row and
 * by a table for the rest. Window::PumpEvents asks at key down and at key up, so both ends of a
 * press carry the same name.
 */
#include "platform/app/KeyNames.h"

#include <SDL.h>

namespace hexmoor::platform {

std::string KeyNames::FromSdlKeycode(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    // F5 lies four above SDLK_F1, which gives 1 + 4 and "f5".
    if (k >= SDLK_F1 && k <= SDLK_F12) return std::string("f").append(std::to_string(1 + k - SDLK_F1));
    // SDL puts the keypad's 0 after its 9, so it does not fit this count and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string("numpad").append(std::to_string(1 + k - SDLK_KP_1));
    switch (k) {
        case SDLK_SPACE: return "space";
        case SDLK_ESCAPE: return "escape";
        case SDLK_RETURN: return "enter";
        case SDLK_KP_ENTER: return "numpadEnter";
        case SDLK_KP_0: return "numpad0";
        case SDLK_KP_PLUS: return "numpadPlus";
        case SDLK_KP_MINUS: return "numpadMinus";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_DELETE: return "delete";
        case SDLK_INSERT: return "insert";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_PAGEUP: return "pageUp";
        case SDLK_PAGEDOWN: return "pageDown";
        case SDLK_UP: return "upArrow";
        case SDLK_DOWN: return "downArrow";
        case SDLK_LEFT: return "leftArrow";
        case SDLK_RIGHT: return "rightArrow";
        case SDLK_LSHIFT: return "leftShift";
        case SDLK_RSHIFT: return "rightShift";
        case SDLK_LCTRL: return "leftCtrl";
        case SDLK_RCTRL: return "rightCtrl";
        case SDLK_LALT: return "leftAlt";
        case SDLK_RALT: return "rightAlt";
        case SDLK_MINUS: return "minus";
        case SDLK_EQUALS: return "equals";
        case SDLK_PLUS: return "plus";
        case SDLK_COMMA: return "comma";
        case SDLK_PERIOD: return "period";
        case SDLK_SLASH: return "slash";
        case SDLK_BACKQUOTE: return "backquote";
        // Not an error: PumpEvents passes no key event on for an empty name.
        default: return "";
    }
}

}  // namespace hexmoor::platform

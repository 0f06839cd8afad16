#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::persistence {

// Erases the free-game save when the player starts a new free game: the vehicle routes and counts,
// the deck and score keys, the start tile, and every tile slot whose kind is a free-play tile.
// "CurrentHexIndex" stays; the new-game action stores 0 there itself, after this.
//
// Wiring: put one on any object of the scene that holds the free-game popup ("MainMenu"); it needs no
// fields. While enabled it hears the event the screens hand in (the popup's new-game event);
// DeleteSaves can also be called directly. It reads the free-play tile set from
// GameSettings.freeModeHexes.
class DeleteFreeGameSaves : public platform::Component {
public:
    struct Collaborators {
        platform::Event<>* deleteRequested;  // none until set (static storage starts zeroed)
    };
    static inline Collaborators collaborators;

    void OnEnable() override;
    void OnDisable() override;

    void DeleteSaves() { EraseSaves(); }
    // The same without a component in the scene (the board's own new game, scripts).
    static void EraseSaves();
};

}  // namespace hexmoor::persistence

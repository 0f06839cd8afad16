// A mission played through clicks and taps, the way a player spends the bonuses.
#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::ScriptRunFixture;

// Each test hands one whole script to Play and judges it by the exit code alone, so the real
// checks are the `expect` lines inside the script. The error text is printed with a failure to
// tell which part went wrong.
class BonusesScript : public ScriptRunFixture {};

// Mission 2 with three uses on the shared counter: a swap, a removal and a replacement spend them,
// the wild tile is chosen and laid, and the exhausted bonuses offer the house advertisement.
TEST_F(BonusesScript, AMissionUsesEveryBonusAndTheWildTile) {
    // The preferences are set before `start`, so the panel finds counts of 3. The swap brings all
    // three to 2, the removal to 1 and the replacement to 0. The deck is set to 8 tiles: two are
    // laid and the removal returns one, hence the 7 left. The wild tile has a count of its own,
    // which already drops to 2 when it is taken in hand and does not drop again when it is laid.
    auto r = Play(R"(prefs set IsTutorial int -1
prefs set LevelsUnlocked int 5
prefs set "Bonus RemoveHexFromField" int 3
prefs set "Bonus SwapHexes" int 3
prefs set "Bonus ReplaseTopHex" int 3
start
mission 2
click missionPopupBackground
deck set forest_deep field_wide forest_deep forest_deep forest_deep forest_deep forest_deep forest_deep
drag-tile-to-world 1 0
frames 5
click buttonPlace
seconds 1.5
drag-tile-to-world 2 0
frames 5
click buttonPlace
seconds 1.5
# a tap on empty ground cancels an armed bonus
click RemoveHexFromField
frames 2
expect /bonuses/instruction == "RemoveHexFromFieldWhatToDoByClicking"
tap-world 0 4
frames 2
expect /bonuses/current == "NONE"
expect /bonuses/instruction == null
expect /mode == "CameraControl"
# swap the forest at (1, 0) with the field at (2, 0)
click SwapHexes
frames 2
tap-world 1 0
frames 2
expect /bonuses/outlined/0 != null
tap-world 2 0
frames 2
expect /bonuses/question == true
click yesButton
seconds 1.5
physics-steps 2
expect /board contains {"nameId": "field_wide", "position": [1, 0, 0]}
expect /board contains {"nameId": "forest_deep", "position": [2, 0, 0]}
expect /bonuses/outlined == []
expect /bonuses/items/SwapHexes/cooldown == 1
expect /prefs contains {"Bonus RemoveHexFromField": 2, "Bonus SwapHexes": 2, "Bonus ReplaseTopHex": 2}
# cooling down: refused
click SwapHexes
frames 2
expect /bonuses/current == "NONE"
# remove the tile at (2, 0): the deck gets one back
click RemoveHexFromField
frames 2
tap-world 2 0
frames 2
click yesButton
seconds 1
expect /deck/left == 7
# replace the tile in hand: the question comes at once
click ReplaseTopHex
frames 2
expect /bonuses/question == true
click yesButton
frames 2
expect /bonuses/items/ReplaseTopHex/usesLeft == 0
expect /bonuses/items/ReplaseTopHex/offer == true
expect /bonuses/items/ReplaseTopHex/interactable == true
# the wild tile, next to the field at (1, 0): a kind, then a tile of that kind
click UIBonusHex
frames 2
expect /bonusHex/amount == 2
expect /deck/current/nameId == "bonus"
drag-tile-to-world 2 0
physics-steps 3
seconds 1.2
expect /bonusHex/stage == "SelectType"
expect /placeButton/shown == false
tap-candidate 0
seconds 1.2
expect /bonusHex/stage == "SelectHex"
tap-candidate 0
physics-steps 3
expect /bonusHex/stage == "None"
expect /placeButton/shown == true
click buttonPlace
seconds 1.5
expect /board contains {"nameId": "forest_deep", "position": [2, 0, 0], "confirmed": true}
expect /bonusHex/amount == 2
expect /bonuses/items/ReplaseTopHex/cooldown == 0
# an exhausted bonus offers the advertisement: watched to the end, one use more
click ReplaseTopHex
frames 2
expect /advertisement/kind == "rewarded"
seconds 9
expect /bonuses/items/ReplaseTopHex/usesLeft == 1
expect /prefs contains {"Bonus ReplaseTopHex": 1}
click closeAdvertisement
frames 2
expect /advertisement == null
# closed early: nothing
click SwapHexes
frames 2
seconds 2
expect /advertisement/secondsLeft > 5
click closeAdvertisement
frames 2
expect /advertisement == null
expect /bonuses/items/SwapHexes/usesLeft == 0
expect /prefs contains {"Bonus SwapHexes": 0}
expect /log == []
)");
    // The last part relies on the counter standing at 0 and on the wild tile having ended the
    // replacement's cooldown. Nine seconds see the first advertisement through, and the use is
    // added before it is closed. That use goes to the replacement alone, not to the shared
    // counter, so the swap is still at 0 and its click makes an offer too. Closing that one after
    // about two seconds, with more than 5 left, adds nothing.
    EXPECT_EQ(r.code, 0) << r.err;
}

// The wild tile's count belongs to the free game: it survives leaving and continuing, and a new
// game starts with three again.
TEST_F(BonusesScript, TheWildTileCountSurvivesContinuingAFreeGame) {
    // Two taps settle a wild tile: the first picks the kind, the second a tile of that kind, with
    // a wait between them for the new candidates. The tile is then confirmed before the game is
    // left, so the 2 read after `continue` is that of a finished move.
    auto r = Play(R"(prefs set IsTutorial int -1
start
free 30 5
deck set forest_deep forest_deep forest_deep
click UIBonusHex
frames 2
drag-tile-to-world 1 0
physics-steps 3
seconds 1.2
tap-candidate 0
seconds 1.2
tap-candidate 0
physics-steps 3
click buttonPlace
seconds 1.5
expect /bonusHex/amount == 2
click closeGameButton
frames 5
click yesButton
seconds 2
continue
expect /bonusHex/amount == 2
free 30 5
expect /bonusHex/amount == 3
expect /log == []
)");
    EXPECT_EQ(r.code, 0) << r.err;
}

// A wild tile chosen as a road is laid as a road tile would be: the hand shows what it has become,
// and the road it makes or lengthens carries a car.
TEST_F(BonusesScript, AWildTileChosenAsARoadShowsInHandAndCarriesACar) {
    // The drag targets are world positions with neighbouring tiles 1 apart. The road lies at (1,
    // 0); (1.5, -0.866) is one step diagonally from it and about 1.73 from the start tile, so it
    // touches the road alone and a single kind is offered. At (-1, 0) the start tile is the only
    // neighbour, which leaves all seven kinds open. The second wild tile goes one more step along
    // the same diagonal, to (2, -1.732).
    auto r = Play(R"(prefs set IsTutorial int 0
start
free 30 5
deck set road_straight forest_deep forest_deep forest_deep
drag-tile-to-world 1 0
frames 5
click buttonPlace
seconds 1.5
click UIBonusHex
frames 2
expect /deck/hand/nameId == "bonus"
drag-tile-to-world -1 0
physics-steps 3
seconds 1.2
expect /bonusHex/stage == "SelectType"
# beside the start tile alone every kind is offered, lakes too
expect /bonusHex/previews == 7
# the hand shows what the wild tile now is on the board: the first kind offered
expect /deck/hand/nameId == "forest_deep"
# dropped again elsewhere before a choice, it is still the wild tile; beside the road it can only
# become a road tile
drag-tile-to-world 1.5 -0.866
physics-steps 3
seconds 1.2
expect /mode == "BonusOverlaySelectHex"
expect /bonusHex/previews == 1
tap-candidate 0
seconds 1.2
expect /bonusHex/candidates/0 == "road_straight"
expect /deck/hand/nameId == "road_straight"
tap-candidate 0
physics-steps 3
expect /deck/hand/nameId == "road_straight"
# a road of two: its car
click buttonPlace
seconds 1.5
expect /vehicles/0/name == "1 Car"
expect /vehicles/0/routeTiles/1 != null
# a second wild tile lengthens the car's road
click UIBonusHex
frames 2
drag-tile-to-world 2 -1.732
physics-steps 3
seconds 1.2
expect /bonusHex/previews == 1
tap-candidate 0
seconds 1.2
tap-candidate 0
physics-steps 3
click buttonPlace
seconds 1.5
expect /vehicles/0/routeTiles/2 != null
expect /log == []
)");
    // The route is checked by index: an entry at 1 means at least two tiles, one at 2 at least
    // three. Both are read from vehicle 0, so the longer road must show in the first vehicle's
    // route.
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

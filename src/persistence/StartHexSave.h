#pragma once

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::persistence {

// The start tile of a free game in the save, beside the slots: its kind under "StartHexID" and its
// angle under "StartHexCurrentAngle". The start tile is laid at random when the game scene starts,
// so without these keys a resumed game would begin from another tile than the one it was played on.
class StartHexSave {
public:
    // When the game scene starts in free play: a stored start tile that is a free-play kind with an
    // angle of a turn replaces the one just laid at random. Without one (a new game, a save from
    // before the keys existed, or damaged keys, which are reported), the random tile stays and is
    // stored, so that every later resume shows it.
    static void RestoreOrRecord(board::HexOfWorld* startCell);
    // A new free game forgets the old start tile.
    static void Delete();
};

}  // namespace hexmoor::persistence

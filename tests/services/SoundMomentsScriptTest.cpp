// Whole runs of the game: every player action that the game gives a sound is heard (the audio state of
// the dump lists the effects started), and the music follows the scene.
#include <gtest/gtest.h>

#include <string>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using SoundMomentsScriptTest = scripttest::ScriptRunFixture;

std::string Effects(const std::string& list) { return "expect /audio/recentOneShots == " + list + "\n"; }

TEST_F(SoundMomentsScriptTest, EachActionOfAFreeGameSoundsAndTheMusicFollowsTheScene) {
    const std::string script =
        "prefs set IsTutorial int 0\n"
        "start\nseconds 0.5\n"
        "expect /audio/music/clip == \"music_menu\"\n"
        "expect /audio/output contains \"silent\"\n"
        "free 30 0\nseconds 0.5\n"
        "expect /audio/music/clip == \"music_free\"\n"
        // Taken from the hand, dropped beside the start tile, turned once, placed.
        "drag-tile-to-world -1 0\nframes 60\n" + Effects(R"(["pickup", "place"])") +
        "tap-world -1 0\nframes 40\n" + Effects(R"(["pickup", "place", "place"])") +
        "click buttonPlace\nseconds 2\n" + Effects(R"(["pickup", "place", "place", "place"])") +
        // Dropped again and thrown back by a tap on the empty board; then the recenter button.
        "drag-tile-to-world 1 0\nframes 60\ntap-world 6 6\nframes 30\n" +
        Effects(R"(["pickup", "place", "place", "place", "pickup", "place", "throw"])") +
        "click buttonReset\nframes 2\n" +
        Effects(R"(["pickup", "place", "place", "place", "pickup", "place", "throw", "button"])") +
        "expect /audio/switches == {\"music\": true, \"sound\": true, \"vibration\": true}\n"
        "expect /audio/mixer == {\"BackgroundVolume\": 0, \"SFXVolume\": 0}\n";
    RunResult r = Play(script);
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

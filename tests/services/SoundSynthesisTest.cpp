/*
 * Follows sound from its JSON notation to finished samples: pitches and chord patterns are read,
 * single notes are rendered and measured, and at the end the shipped sounds are held to limits of
 * loudness and length. The small tests build their definition with Tone() or from inline JSON, and
 * the rendered ones use the low kRate. The last test goes through the content loader and the clips
 * themselves, so it measures at the synthesizer's own rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentDatabase.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentReader.h"
#include "content/SoundContentReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "services/sound/AudioData.h"
#include "services/sound/SoundSynthesizer.h"

namespace {

using namespace hexmoor;
using content::SoundContentReader;
using nlohmann::json;
using services::SoundClipDefinition;
using services::SoundSynthesizer;

// At this rate tones up to 4000 Hz can be represented, and the tests use 300 and 500 Hz. One
// second is 8000 samples, which the index ranges below rely on.
constexpr int kRate = 8000;  // enough for the tones below, and quick

// Looks at samples from "from" up to but not including "to", cut to the size of the data; an empty
// range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// One track with one note on a single partial, so the result is a plain tone whose crossings and
// level can be predicted. The attack is 0 to have the note at full strength from its start; a
// decay of 0 is used for a note that holds its level.
SoundClipDefinition Tone(float hz, float decay, float start, float length, float duration, bool loop) {
    auto instrument = std::make_shared<services::SoundInstrument>();
    instrument->partials = {{1.0f, 1.0f, decay}};
    instrument->attack = 0.0f;
    instrument->release = 0.2f;
    SoundClipDefinition d;
    d.duration = duration;
    d.loop = loop;
    d.tracks.push_back({instrument, 1.0f, {{start, length, hz, 1.0f}}});
    return d;
}

TEST(SoundSynthesis, PitchesByNameOrHz) {
    struct Case {
        json value;
        float hz;  // 0: refused
    };
    // Names follow equal temperament from A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12)
    // = 261.63. The refused ones cover an unknown letter, a missing octave, trailing text, lower
    // case, numbers out of range and a value of the wrong type.
    for (const Case& c : {Case{"A4", 440.0f}, Case{"C4", 261.63f}, Case{"F#3", 185.0f}, Case{"Bb2", 116.54f},
                          Case{"C2", 65.41f}, Case{220.5, 220.5f}, Case{"H2", 0}, Case{"C", 0}, Case{"A4x", 0},
                          Case{"a4", 0}, Case{0, 0}, Case{-20, 0}, Case{30000, 0}, Case{json::array(), 0}})
        EXPECT_NEAR(SoundContentReader::Pitch(c.value), c.hz, 0.01f) << c.value.dump();
}

TEST(SoundSynthesis, ATuneSoundsAtItsPitchAndPeakLevel) {
    SoundClipDefinition d = Tone(500.0f, 0.0f, 0.0f, 1.0f, 1.0f, false);
    // As an amplitude this is 10^(-6/20) = 0.501, the peak expected below.
    d.peakDecibels = -6.0f;
    std::vector<float> s = SoundSynthesizer::Render(d, kRate);
    ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
    EXPECT_NEAR(Peak(s), 0.501f, 1e-3f);
    // A tone crosses zero twice a cycle, so 4000 samples hold 2 * 500 * 4000 / 8000 = 500
    // crossings; the tolerance of 2 allows for the ends of the window.
    int crossings = 0;
    for (size_t i = 1000; i < 5000; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    EXPECT_NEAR(crossings, 2 * 500 * 4000 / kRate, 2);  // 500 Hz over half a second
    EXPECT_EQ(s.back(), 0.0f);                           // a one-shot ends in silence

    // A decaying partial has lost most of itself three decay times later.
    std::vector<float> knock = SoundSynthesizer::Render(Tone(500.0f, 0.05f, 0.0f, 1.0f, 1.0f, false), kRate);
    // Sample 1200 is at 0.15 s, three times the decay of 0.05 s. An exponential decay leaves e^-3,
    // about 0.05 of the start, which fits under the limit of 0.08.
    EXPECT_LT(Peak(knock, 1200, 1400), Peak(knock, 0, 200) * 0.08f);
}

TEST(SoundSynthesis, ALoopRingsFromItsEndIntoItsStart) {
    // A note struck just before the end, held past it.
    std::vector<float> loop = SoundSynthesizer::Render(Tone(300.0f, 0.0f, 1.8f, 0.5f, 2.0f, true), kRate);
    // The note runs from 1.8 to 2.3 s in a clip of 2 s. The loop carries the excess 0.3 s round to
    // its start, where the first 0.1 s is measured; the one-shot drops it, and both keep the same
    // length.
    std::vector<float> once = SoundSynthesizer::Render(Tone(300.0f, 0.0f, 1.8f, 0.5f, 2.0f, false), kRate);
    ASSERT_EQ(loop.size(), once.size());
    EXPECT_GT(Peak(loop, 0, kRate / 10), 0.1f);
    EXPECT_EQ(Peak(once, 0, kRate / 10), 0.0f);
    // No step at the seam: the last sample leads into the first as any two neighbours do.
    EXPECT_LT(std::fabs(loop.back() - loop.front()), 2.0f * 3.1416f * 300.0f / kRate);
}

TEST(SoundSynthesis, BrokenChordsFollowTheirPatternRestsAndAccents) {
    const json track = json::parse(R"({"instrument": "harp", "beatsPerChord": 3, "step": 1, "pattern": [0, -1, 1],
        "accents": [1, 0, 0.5], "chords": [["C4", "E4"], ["G4", "B4"]]})");
    content::ContentReader r("sounds.json", "track", track);
    SoundContentReader::Instruments instruments{{"harp", std::make_shared<services::SoundInstrument>()}};
    // Two chords of three beats fill the six seconds. Each chord plays its first note, rests on
    // -1, then plays its second, so notes start at 0, 2, 3 and 5, and the accent of the rest is
    // never heard.
    const json clip = {{"duration", 6}, {"tracks", json::array({track})}};
    SoundClipDefinition d;
    SoundContentReader::Clip(content::ContentReader("sounds.json", "clip", clip), instruments, d);
    ASSERT_EQ(d.tracks.size(), 1u);
    const auto& notes = d.tracks[0].notes;
    ASSERT_EQ(notes.size(), 4u);
    const float starts[] = {0, 2, 3, 5}, pitches[] = {261.63f, 329.63f, 392.0f, 493.88f}, loud[] = {1, 0.5f, 1, 0.5f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(notes[i].start, starts[i]);
        EXPECT_NEAR(notes[i].frequency, pitches[i], 0.01f);
        EXPECT_EQ(notes[i].velocity, loud[i]);
        EXPECT_EQ(notes[i].length, 1.0f);
    }
}

// Every shipped sound is made, heard (not silent) and never reaches full scale; the music loops
// have no seam and no part of them falls silent or jumps in level.
TEST(SoundSynthesis, ShippedSoundsAreSoftSeamlessAndNeverClip) {
    platform::Engine::Get().Reset();
    auto db = content::ContentLoader::LoadDefault();
    // Holds pointers into db, which must therefore outlive this list. All clips are requested
    // before the first result is awaited, so their waits can overlap.
    std::vector<std::pair<const services::SoundsData*, platform::AudioClip::Pending>> made;
    for (const auto& entry : db.audio()->soundsData) made.emplace_back(&entry, entry.audioClip->LoadAudioData());
    for (auto& [entry, pending] : made) {
        const std::vector<float>& s = *pending.get();
        const float peak = Peak(s);
        EXPECT_GT(peak, 0.05f) << entry->key;
        EXPECT_LE(peak, 0.502f) << entry->key;  // -6 dBFS at most, leaving room for the mix
        if (entry->audioMixerGroupType == services::AudioMixerGroupType::SFX) {
            EXPECT_LE(s.size(), static_cast<size_t>(3 * SoundSynthesizer::kSampleRate)) << entry->key;
            continue;
        }
        EXPECT_GT(s.size(), static_cast<size_t>(15 * SoundSynthesizer::kSampleRate)) << entry->key;
        float largestStep = 0.0f;
        // The clip's own largest step between neighbours is the measure for its seam, so a bright
        // loop is allowed a larger step than a dull one.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.back() - s.front()), largestStep) << entry->key;
        const size_t second = SoundSynthesizer::kSampleRate;
        for (size_t at = 0; at + second <= s.size(); at += second) {
            double sum = 0.0;
            for (size_t i = at; i < at + second; ++i) sum += static_cast<double>(s[i]) * s[i];
            // The mean of squares is a power, hence the factor 10 and not 20. An RMS of 0.1 gives
            // 0.01 and -20 dB, the upper limit; -32 dB is an RMS of about 0.025.
            const double rmsDb = 10.0 * std::log10(sum / second);
            EXPECT_GT(rmsDb, -32.0) << entry->key << " second " << at / second;
            EXPECT_LT(rmsDb, -20.0) << entry->key << " second " << at / second;
        }
    }
    platform::Engine::Get().Reset();
}

}  // namespace

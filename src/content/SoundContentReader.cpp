/*
 * Turns the JSON of instruments and sounds into the synthesis structures, checking ranges on the
 * way. Instruments must be read first, because Clip receives the finished map and Track looks
 * names up in it. Clip reads the sound's own values and hands each track to Track, which reads
 * single notes itself or has Chords write chords out as notes. Both rely on Pitch and turn its 0
 * into an error. Note starts and lengths stay in beats.
 */
#include "content/SoundContentReader.h"

#include <cmath>
#include <cctype>

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"

namespace hexmoor::content {

using nlohmann::json;
using services::SoundInstrument;
using services::SoundNote;
using services::SoundTrack;

namespace {
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
constexpr float kMaxHz = 20000.0f;
}  // namespace

// 0 is the sign for "no pitch", since a real frequency is above 0. Nothing is thrown here because
// there is no reader at hand to name the file and entry.
float SoundContentReader::Pitch(const json& value) {
    if (value.is_number()) {
        const float hz = value.get<float>();
        return hz > 0.0f && hz <= kMaxHz ? hz : 0.0f;
    }
    if (!value.is_string()) return 0.0f;
    const std::string name = value.get<std::string>();
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    // A sharp or flat may cross the octave: "Cb4" gets semitone -1 and comes out as B3.
    if (name[at] == '#') semitone += 1, ++at;
    else if (name[at] == 'b') semitone -= 1, ++at;
    const std::string octave = name.substr(at);
    // Digits are checked before std::stoi, which throws on text without a number. "C#" leaves an
    // empty octave and is refused, as is a minus sign.
    if (octave.empty() || octave.size() > 2 || !std::all_of(octave.begin(), octave.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0.0f;
    // Note 69 is A4 at 440 Hz, and 12 steps double the frequency. "C4" gives 12 * 5 + 0 = 60, nine
    // steps lower: 440 * 2^(-9/12), about 261.6 Hz.
    const int midi = 12 * (std::stoi(octave) + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::shared_ptr<const SoundInstrument> SoundContentReader::Instrument(const ContentReader& r) {
    r.ExpectFields({"partials", "noise", "attack", "release", "detune", "drop"});
    auto instrument = std::make_shared<SoundInstrument>();
    if (r.Has("partials")) {
        for (const json& p : r.Array("partials")) {
            // Kinds are tested before get<float>, whose own exception would name neither the file
            // nor the entry.
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
                r.Fail("field 'partials' entries must be [ratio, gain, decay seconds]");
            services::SoundPartial partial{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
            if (!(partial.ratio > 0.0f && partial.ratio <= 64.0f) || !(partial.gain >= 0.0f && partial.gain <= 4.0f) ||
                !(partial.decay >= 0.0f && partial.decay <= 30.0f))
                r.Fail("field 'partials' entries need a ratio in (0, 64], a gain in 0..4 and a decay in 0..30 s");
            instrument->partials.push_back(partial);
        }
    }
    if (r.Has("noise")) {
        ContentReader n = r.Child(r.Object("noise"), r.entry() + " noise");
        n.ExpectFields({"level", "from", "to", "q", "decay"});
        instrument->noise.level = n.FloatInRange("level", 0.0f, 4.0f, 1.0f);
        instrument->noise.from = n.FloatInRange("from", 20.0f, kMaxHz, instrument->noise.from);
        // `to` falls back to the `from` just read, so the order matters: {"from": 800} gives 800
        // for both.
        instrument->noise.to = n.FloatInRange("to", 20.0f, kMaxHz, instrument->noise.from);
        instrument->noise.q = n.FloatInRange("q", 0.3f, 30.0f, instrument->noise.q);
        instrument->noise.decay = n.FloatInRange("decay", 0.0f, 30.0f, 0.0f);
    }
    if (instrument->partials.empty() && instrument->noise.level <= 0.0f) r.Fail("has neither 'partials' nor 'noise'");
    instrument->attack = r.FloatInRange("attack", 0.0f, 10.0f, instrument->attack);
    instrument->release = r.FloatInRange("release", 0.0f, 10.0f, instrument->release);
    instrument->detune = r.FloatInRange("detune", 0.0f, 100.0f, 0.0f);
    instrument->drop = r.FloatInRange("drop", 0.0f, 24.0f, 0.0f);
    return instrument;
}

void SoundContentReader::Clip(const ContentReader& r, const Instruments& instruments, services::SoundClipDefinition& clip) {
    clip.tempo = r.FloatInRange("tempo", 20.0f, 300.0f, 60.0f);
    // FloatInRange has no required form, so absence is caught here and its fallback of 1 is never
    // used.
    if (!r.Has("duration")) r.Fail("missing field 'duration'");
    clip.duration = r.FloatInRange("duration", 0.01f, 512.0f, 1.0f);
    // The duration is in beats, so its own range does not limit the time: at one second a beat,
    // 512 beats would last 512 s and fail.
    if (clip.duration * clip.SecondsPerBeat() > 120.0f) r.Fail("lasts more than 120 seconds");
    clip.peakDecibels = r.FloatInRange("peak", -60.0f, -1.0f, clip.peakDecibels);
    if (r.Has("reverb")) {
        ContentReader v = r.Child(r.Object("reverb"), r.entry() + " reverb");
        v.ExpectFields({"mix", "room", "damp", "tail"});
        clip.reverb.mix = v.FloatInRange("mix", 0.0f, 1.0f, 0.2f);
        clip.reverb.room = v.FloatInRange("room", 0.0f, 1.0f, clip.reverb.room);
        clip.reverb.damp = v.FloatInRange("damp", 0.0f, 1.0f, clip.reverb.damp);
        clip.reverb.tail = v.FloatInRange("tail", 0.0f, 10.0f, clip.reverb.tail);
    }
    const json& tracks = r.Array("tracks");
    if (tracks.empty()) r.Fail("field 'tracks' lists no track");
    for (size_t i = 0; i < tracks.size(); ++i)
        clip.tracks.push_back(Track(r.Child(tracks[i], r.entry() + " tracks[" + std::to_string(i) + "]"), instruments));
}

SoundTrack SoundContentReader::Track(const ContentReader& r, const Instruments& instruments) {
    r.ExpectFields({"instrument", "gain", "notes", "chords", "beatsPerChord", "pattern", "step", "noteLength", "accents"});
    SoundTrack track;
    const std::string name = r.String("instrument");
    auto it = instruments.find(name);
    if (it == instruments.end()) r.Fail("names the unknown instrument " + Quoted(name));
    track.instrument = it->second;
    track.gain = r.FloatInRange("gain", 0.0f, 4.0f, 1.0f);
    // Equal answers mean both fields or neither, and both cases are refused.
    if (r.Has("notes") == r.Has("chords")) r.Fail("needs either 'notes' or 'chords'");
    if (r.Has("chords")) {
        Chords(r, track);
        return track;
    }
    for (const json& n : r.Array("notes")) {
        if (!n.is_array() || n.size() < 3 || n.size() > 4 || !n[0].is_number() || !n[2].is_number() ||
            (n.size() == 4 && !n[3].is_number()))
            r.Fail("field 'notes' entries must be [start, pitch, length] or [start, pitch, length, velocity]");
        // The JSON order is start, pitch, length, but the struct takes start, length, frequency.
        // [0, "A4", 2] becomes start 0, length 2, 440 Hz, velocity 1.
        SoundNote note{n[0].get<float>(), n[2].get<float>(), Pitch(n[1]), n.size() == 4 ? n[3].get<float>() : 1.0f};
        if (note.frequency <= 0.0f) r.Fail("the note " + n[1].dump() + " is neither a note name nor a frequency in 0..20000 Hz");
        if (note.start < 0.0f || note.length < 0.0f || note.velocity < 0.0f || note.velocity > 2.0f)
            r.Fail("field 'notes' needs starts and lengths of 0 or more and velocities in 0..2");
        track.notes.push_back(note);
    }
    return track;
}

// Chords held for `beatsPerChord` each; with a pattern, broken into notes every `step` beats, the
// pattern naming which chord note sounds (-1 a rest) and `accents` how loud each step is.
void SoundContentReader::Chords(const ContentReader& r, SoundTrack& track) {
    const float perChord = r.FloatInRange("beatsPerChord", 0.25f, 64.0f, 4.0f);
    const std::vector<int32_t> pattern = r.Has("pattern") ? r.IntList("pattern") : std::vector<int32_t>{};
    const float step = r.FloatInRange("step", 0.0625f, 64.0f, 0.5f);
    // By default a chord is held until the next one starts; with a pattern, each note lasts one
    // step.
    const float noteLength = r.FloatInRange("noteLength", 0.01f, 64.0f, pattern.empty() ? perChord : step);
    std::vector<float> accents;
    if (r.Has("accents"))
        for (const json& a : r.Array("accents")) {
            if (!a.is_number() || a.get<float>() < 0.0f || a.get<float>() > 2.0f) r.Fail("field 'accents' entries must be numbers in 0..2");
            accents.push_back(a.get<float>());
        }
    const json& chords = r.Array("chords");
    for (size_t c = 0; c < chords.size(); ++c) {
        std::vector<float> pitches;
        if (!chords[c].is_array() || chords[c].empty()) r.Fail("field 'chords' entries must be lists of notes");
        for (const json& p : chords[c]) {
            pitches.push_back(Pitch(p));
            if (pitches.back() <= 0.0f) r.Fail("the note " + p.dump() + " is neither a note name nor a frequency in 0..20000 Hz");
        }
        const float start = perChord * static_cast<float>(c);
        if (pattern.empty()) {
            for (float hz : pitches) track.notes.push_back({start, noteLength, hz, 1.0f});
            continue;
        }
        // The small addend saves the last step when rounding leaves the quotient just under a
        // whole number. 4 beats in steps of 0.5 give 8; a step longer than the chord gives none.
        const int steps = static_cast<int>(std::floor(perChord / step + 1e-4f));
        for (int s = 0; s < steps; ++s) {
            // The pattern starts anew with each chord and repeats within it. For C4 E4 G4 and the
            // pattern [0, 2, 1], steps 0 to 3 play C4, G4, E4, C4.
            const int32_t pick = pattern[static_cast<size_t>(s) % pattern.size()];
            if (pick < 0) continue;
            // Accents go by step, not by note sounded, so a rest uses up its accent.
            const float velocity = accents.empty() ? 1.0f : accents[static_cast<size_t>(s) % accents.size()];
            // An index past the chord wraps: 3 on three notes picks the first again, at the same
            // pitch. Empty chords were refused above, so the divisor is not 0.
            track.notes.push_back({start + step * static_cast<float>(s), noteLength,
                                   pitches[static_cast<size_t>(pick) % pitches.size()], velocity});
        }
    }
}

}  // namespace hexmoor::content

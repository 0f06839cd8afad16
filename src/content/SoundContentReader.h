#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/sound/SoundClipDefinition.h"

namespace hexmoor::content {

class ContentReader;

// Reads the synthesis part of sounds.json: instruments, and the tracks of notes each sound plays.
// Pitches are note names ("C4", "F#3", "Bb2") or frequencies in Hz.
class SoundContentReader {
public:
    using Instruments = std::map<std::string, std::shared_ptr<const services::SoundInstrument>>;

    static std::shared_ptr<const services::SoundInstrument> Instrument(const ContentReader& r);
    // The sound's tempo, length, level, room and tracks (a track names one of `instruments`).
    static void Clip(const ContentReader& r, const Instruments& instruments, services::SoundClipDefinition& clip);
    // A note name or a number of Hz; none when it is neither.
    static float Pitch(const nlohmann::json& value);

private:
    static services::SoundTrack Track(const ContentReader& r, const Instruments& instruments);
    static void Chords(const ContentReader& r, services::SoundTrack& track);
};

}  // namespace hexmoor::content

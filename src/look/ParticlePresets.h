#pragma once

namespace hexmoor::platform {
class ParticleSystem;
class Transform;
}  // namespace hexmoor::platform

namespace hexmoor::look {

using platform::ParticleSystem;
using platform::Transform;

// Ready-made particle effects: the board's weather and the small effects of tiles. Each configures
// an existing system (so a template can hold it) or creates one under a parent.
class ParticlePresets {
public:
    // Weather over an area of `width` x `depth` world units, emitted `height` above the anchor.
    static void Rain(ParticleSystem& ps, float width = 12.0f, float depth = 12.0f, float height = 6.0f);
    static void Snow(ParticleSystem& ps, float width = 12.0f, float depth = 12.0f, float height = 6.0f);
    // Autumn leaves drifting down around one tile.
    static void AutumnLeaves(ParticleSystem& ps);
    // Warm pollen and glints over one tile in summer.
    static void SummerPollen(ParticleSystem& ps);
    // A puff of dust and sparkles when a tile is confirmed (plays once).
    static void PlaceBurst(ParticleSystem& ps);
    // A quest met on the tile: green and gold sparks thrown up from its rim (plays once).
    static void QuestDoneBurst(ParticleSystem& ps);
    // A quest failed on the tile: small dark red shards that break off, fall and fade (plays once).
    static void QuestFailedShards(ParticleSystem& ps);

    enum class Kind { Rain, Snow, AutumnLeaves, SummerPollen, PlaceBurst, QuestDoneBurst, QuestFailedShards };
    static ParticleSystem* Create(Kind kind, Transform* parent);
};

}  // namespace hexmoor::look

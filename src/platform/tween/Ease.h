#pragma once

namespace hexmoor::platform {

// Easing curves of tweens: how progress in time maps to progress in value.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart,  // jumps back to the start
    Yoyo,     // plays back and forth
};

// How rotation tweens reach their end.
enum class RotateMode {
    Fast,            // the shortest turn to the end rotation
    FastBeyond360,   // Euler angles run from start to end, so 0 -> 720 turns twice
    WorldAxisAdd,    // the Euler angles are added about the world axes
    LocalAxisAdd,    // the Euler angles are added about the object's own axes
};

}  // namespace hexmoor::platform

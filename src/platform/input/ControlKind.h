#pragma once

namespace hexmoor::platform {

// What a control's value is; an action's expected control type filters bindings by it.
enum class ControlKind { Button, Axis, Integer, Double, Vector2, Touch };

const char* ControlKindName(ControlKind kind);

}  // namespace hexmoor::platform

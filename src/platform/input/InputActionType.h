#pragma once

namespace hexmoor::platform {

// Value: continuous, with conflict resolution between bindings, started when it leaves rest.
// Button: started on actuation, performed at the press point, canceled on release.
// PassThrough: every change of any bound control is reported as performed.
enum class InputActionType { Value, Button, PassThrough };

}  // namespace hexmoor::platform

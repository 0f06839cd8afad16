/*
 * Names the phases that an action can be in.
 */
#pragma once

namespace hexmoor::platform {

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* InputActionPhaseName(InputActionPhase phase);

}  // namespace hexmoor::platform

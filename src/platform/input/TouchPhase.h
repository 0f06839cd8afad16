#pragma once

namespace hexmoor::platform {

// Where a touch is in its life. Began and Moved hold for the frame of the change; a touch that is
// down and did not move in a frame is Stationary; Ended and Canceled hold for the frame of the end.
enum class TouchPhase { None, Began, Moved, Ended, Canceled, Stationary };

}  // namespace hexmoor::platform

/*
 * Keeps a ground plane in the render registry while it is enabled; destruction removes it too.
 */
#include "platform/render/GroundPlane.h"

#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

GroundPlane::~GroundPlane() { RenderRegistry<GroundPlane>::Remove(this); }
void GroundPlane::OnEnable() { RenderRegistry<GroundPlane>::Add(this); }
void GroundPlane::OnDisable() { RenderRegistry<GroundPlane>::Remove(this); }

}  // namespace hexmoor::platform

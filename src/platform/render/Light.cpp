/*
 * Registers a light while it is enabled and removes it on disable or destruction.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

Light::~Light() { RenderRegistry<Light>::Remove(this); }
void Light::OnEnable() { RenderRegistry<Light>::Add(this); }
void Light::OnDisable() { RenderRegistry<Light>::Remove(this); }

}  // namespace hexmoor::platform

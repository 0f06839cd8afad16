/*
 * Lists a line in the render registry while it is enabled, and removes it on disable or
 * destruction.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

LineRenderer::~LineRenderer() { RenderRegistry<LineRenderer>::Remove(this); }
void LineRenderer::OnEnable() { RenderRegistry<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { RenderRegistry<LineRenderer>::Remove(this); }

}  // namespace hexmoor::platform

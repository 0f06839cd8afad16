/*
 * Lists a sprite in its type's registry while enabled; the destructor removes it too, for one
 * destroyed while enabled.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

SpriteRenderer::~SpriteRenderer() { RenderRegistry<SpriteRenderer>::Remove(this); }
void SpriteRenderer::OnEnable() { RenderRegistry<SpriteRenderer>::Add(this); }
void SpriteRenderer::OnDisable() { RenderRegistry<SpriteRenderer>::Remove(this); }

}  // namespace hexmoor::platform

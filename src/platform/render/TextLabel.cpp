/*
 * Lists a label in its type's registry from enabling until it is disabled or destroyed.
 */
#include "platform/render/TextLabel.h"

#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

TextLabel::~TextLabel() { RenderRegistry<TextLabel>::Remove(this); }
void TextLabel::OnEnable() { RenderRegistry<TextLabel>::Add(this); }
void TextLabel::OnDisable() { RenderRegistry<TextLabel>::Remove(this); }

}  // namespace hexmoor::platform

/*
 * Builds its program on the first Get and remembers a failure, so later calls return null without
 * retrying.
 */
#include "platform/render/gl/ShaderVariant.h"

namespace hexmoor::platform {

ShaderProgram* ShaderVariant::Get() {
    if (!program_.built() && !failed_) failed_ = !program_.Build(vertex_, fragment_, defines_);
    return program_.built() ? &program_ : nullptr;
}

void ShaderVariant::Release() {
    program_.Release();
    failed_ = false;
}

}  // namespace hexmoor::platform

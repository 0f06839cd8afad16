/*
 * Gives each object the next instance id, counting from 1, and its own life token.
 */
#include "platform/core/Object.h"

namespace hexmoor::platform {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace hexmoor::platform

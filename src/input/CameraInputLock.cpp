/*
 * Keeps a shared list of locks from Awake to OnDestroy; a hidden or disabled one stays listed but
 * does not count.
 */
#include "input/CameraInputLock.h"

#include <algorithm>

namespace hexmoor::input {

bool CameraInputLock::isLocked() {
    return std::any_of(locks_.begin(), locks_.end(), [](const CameraInputLock* lock) { return lock->isActiveAndEnabled(); });
}

void CameraInputLock::Awake() { locks_.push_back(this); }

void CameraInputLock::OnDestroy() { std::erase(locks_, this); }

}  // namespace hexmoor::input

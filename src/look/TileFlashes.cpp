/*
 * Advances the flashes of listed tiles from a single engine hook: Add lists a tile and installs
 * the hook when none is alive, and Step drops entries whose tile is gone or whose flash has ended.
 */
#include "look/TileFlashes.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "look/TileVisual.h"

namespace hexmoor::look {

using namespace platform;

void TileFlashes::Add(TileVisual* visual) {
    if (hookToken_.expired()) {
        // First use, or the engine was reset and took the hook with its world.
        tiles_.clear();
        auto token = std::make_shared<int>(0);
        // Only the hook's lambda holds a strong reference, so this weak pointer expires when the
        // engine drops the hook.
        hookToken_ = token;
        Engine::Get().AddHook(Engine::Phase::Tweens, [token] { Step(); });
    }
    visual->flashDriven_ = true;
    if (!visual->flashListed_) tiles_.emplace_back(visual);
    visual->flashListed_ = true;
}

size_t TileFlashes::count() { return hookToken_.expired() ? 0 : tiles_.size(); }

void TileFlashes::Step() {
    const float dt = Time::unscaledDeltaTime;
    std::erase_if(tiles_, [dt](const Ref<TileVisual>& tile) {
        TileVisual* visual = tile.get();
        if (!visual) return true;
        if (visual->StepFlash(dt)) return false;
        visual->flashListed_ = false;
        return true;
    });
}

}  // namespace hexmoor::look

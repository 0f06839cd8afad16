/*
 * Keeps the run's one ContentDatabase behind a file-local pointer; Load, on success, and Unload
 * destroy the previous one, ending references Get handed out.
 */
#include "content/GameContent.h"

#include <memory>

#include "content/ContentLoader.h"

namespace hexmoor::content {

namespace {
std::unique_ptr<ContentDatabase> g_content;
}

void GameContent::Load() { g_content = std::make_unique<ContentDatabase>(ContentLoader::LoadDefault()); }

void GameContent::Unload() { g_content.reset(); }

bool GameContent::loaded() { return g_content != nullptr; }

const ContentDatabase& GameContent::Get() { return *g_content; }

}  // namespace hexmoor::content

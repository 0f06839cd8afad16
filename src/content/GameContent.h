#pragma once

namespace hexmoor::content {

class ContentDatabase;

// The designer content of this run, loaded once at start-up and read by every layer above content/
// (menus, scenes, the automation) without reaching up to whoever loaded it.
class GameContent {
public:
    // Loads from the default assets directory; bad content throws ContentError and leaves none loaded.
    static void Load();
    static void Unload();
    static bool loaded();
    // Only while loaded().
    static const ContentDatabase& Get();
};

}  // namespace hexmoor::content

#pragma once

#include <filesystem>

namespace platform {

// The save folder of the browser build: an in-memory folder backed by the page's IndexedDB.
// The game writes to memory every frame at no cost; copies to IndexedDB run asynchronously,
// one at a time, and a copy asked for while one runs follows it once. They run when the game's
// save store asks (after its first save, then every few seconds) and when the page is hidden or
// closed. A tab killed during a copy can lose the last seconds of play.
class SaveFolderSync {
public:
    // Mounts the folder and starts reading back what IndexedDB holds. Call once.
    static void Mount(const std::filesystem::path& folder);
    // Whether the read has ended (also when it failed: the game then starts new).
    static bool Loaded();
    // Asks for a copy to IndexedDB.
    static void Request();
};

}  // namespace platform

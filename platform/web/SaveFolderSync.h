#pragma once

#include <filesystem>

namespace platform {

// The save folder of the browser build: an in-memory folder backed by the page's IndexedDB.
// The game writes to memory every frame at no cost; copies to IndexedDB run asynchronously, one
// at a time (a copy asked for while one runs follows it), after each change of the save but at
// most once a second.
//
// IndexedDB cannot finish while a page goes away (a reload, a closed tab, a navigation), so
// when the page is hidden or leaves, the folder's files are also kept at once, synchronously, in
// the page's localStorage; the next start takes from there any file newer than IndexedDB's
// copy. A browser killed outright loses at most what changed in the last second or so.
class SaveFolderSync {
public:
    // Mounts the folder and starts reading back what IndexedDB (and localStorage) hold. Once.
    static void Mount(const std::filesystem::path& folder);
    // Whether the read has ended (also when it failed: the game then starts new).
    static bool Loaded();
    // Asks for a copy to IndexedDB, at most once a second.
    static void Request();
    // The page is going away or out of sight: keeps the folder now, and copies it.
    static void KeepNow();
};

}  // namespace platform

#pragma once

#include <filesystem>

namespace platform {

// The save folder of the browser build: an in-memory folder backed by the page's IndexedDB.
// The game writes to memory at no cost, at the end of a frame with a player's action and else
// once a second; copies to IndexedDB follow each write asynchronously, one at a time (a copy
// asked for while one runs follows it), and at most four a second. (Held to one a second, an
// action that came just after a copy began waited a second for its own, and a browser killed a
// second after the action lost it.)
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
    // Asks for a copy to IndexedDB, at most four a second.
    static void Request();
    // The page is going away or out of sight: keeps the folder now, and copies it.
    static void KeepNow();
};

}  // namespace platform

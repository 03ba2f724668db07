#include "platform/web/SaveFolderSync.h"

#include <emscripten.h>

namespace platform {
namespace {

// The queue lives in the page, so its own events can use it too.
EM_JS(void, MountSaveFolder, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    const sync = {running : false, again : false, loaded : false, copies : 0};
    sync.run = function() {
        if (!sync.loaded) return;  // never copy an empty folder over a save not yet read
        if (sync.running) {
            sync.again = true;
            return;
        }
        sync.running = true;
        FS.syncfs(
            false, function(error) {
                sync.running = false;
                sync.copies++;
                if (error)
                    console.warn("the save could not be copied to the browser's storage", error);
                if (sync.again) {
                    sync.again = false;
                    sync.run();
                }
            });
    };
    Module["saveSync"] = sync;
    FS.syncfs(
        true, function(error) {
            if (error) console.warn("the save could not be read from the browser's storage", error);
            sync.loaded = true;
        });
    document.addEventListener(
        "visibilitychange", function() {
            if (document.visibilityState == "hidden") sync.run();
        });
    window.addEventListener(
        "pagehide", function() { sync.run(); });
});

EM_JS(int, SaveFolderLoaded, (), { return Module["saveSync"]["loaded"] ? 1 : 0; });

EM_JS(void, RequestSaveFolderCopy, (), { Module["saveSync"].run(); });

}  // namespace

void SaveFolderSync::Mount(const std::filesystem::path& folder) {
    MountSaveFolder(folder.c_str());
}

bool SaveFolderSync::Loaded() {
    return SaveFolderLoaded() != 0;
}

void SaveFolderSync::Request() {
    RequestSaveFolderCopy();
}

}  // namespace platform

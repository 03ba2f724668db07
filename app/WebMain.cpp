// The browser build's entry: the game in the page's canvas, its save in the browser's storage.
// It has no command line; the simulator and the save tools stay with the native build.

#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "core/SaveStore.h"
#include "platform/web/SaveFolderSync.h"
#include "platform/web/WebRunner.h"
#include "session/GameSession.h"

namespace {

// Where the page's files put the save folder and the packaged fonts.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/fonts/DejaVuSans-Bold.ttf";
// The log stays in the page's memory: in the save folder, every copy to the browser's storage
// would write it whole again, against the space the save needs.
constexpr const char* kLogFile = "/tmp/icefish.log";

std::unique_ptr<icefish::GameSession> session;  // lives as long as the page

engine::Scene* StartGame(std::string& error) {
    icefish::GameOptions options;
    options.dataDir = kSaveFolder;
    options.font = kFont;
    options.logFile = kLogFile;
    options.logToStderr = false;  // the log file is enough; stderr is the console's error stream
    if (const auto problem = icefish::PrepareDataFolder(options.dataDir)) {
        error = *problem;
        return nullptr;
    }
    // No threads here: the save store's flushes become copies to the browser's storage.
    icefish::SaveStore::SetPlatformFlusher(&platform::SaveFolderSync::Request);
    session = std::make_unique<icefish::GameSession>(options);
    return &session->scene();
}

}  // namespace

int main() {
    platform::WebRunner::Options options;
    options.saveFolder = kSaveFolder;
    options.font = kFont;
    options.boldFont = kBoldFont;
    platform::WebRunner::Run(options, &StartGame);
    return 0;
}

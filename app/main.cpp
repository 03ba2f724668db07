// icefish: the game, its headless runs and its save tools.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/SaveTool.h"
#include "app/ScriptRunner.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using icefish::GameOptions;
using platform::HeadlessRunner;

int RunHeadless(const GameOptions& options, icefish::ScriptRunner* script) {
    icefish::GameSession session(options);
    HeadlessRunner runner(session.scene(), 720, 1520);
    const std::optional<std::int64_t> limit = options.FrameLimit();
    std::string failure;
    const bool ok = runner.Run(limit.value_or(-1), [&] {
        if (script == nullptr) return HeadlessRunner::Verdict::Continue;
        switch (script->BeforeFrame(session.scene())) {
            case icefish::ScriptRunner::Step::Frame: return HeadlessRunner::Verdict::Continue;
            case icefish::ScriptRunner::Step::Failed:
                failure = script->error();
                return HeadlessRunner::Verdict::Fail;
            case icefish::ScriptRunner::Step::Done:
                // With a frame limit the run goes on to it; without, it ends with the script.
                return limit ? HeadlessRunner::Verdict::Continue : HeadlessRunner::Verdict::Stop;
        }
        return HeadlessRunner::Verdict::Stop;
    });
    if (!ok) {
        std::fprintf(stderr, "icefish: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ice Fishing Shop: an idle ice-fishing shop game.", "icefish"};
    app.set_version_flag("--version", ICEFISH_VERSION);

    GameOptions options;
    std::string dataDir;
    std::string clockText;
    std::int64_t frames = -1;
    double seconds = -1.0;
    std::uint64_t seed = 0;

    app.add_option("--data-dir", dataDir,
                   "Folder of the save, the settings and the logs (default: the per-user "
                   "application data folder)");
    app.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    auto* framesOption = app.add_option("--frames", frames, "Frames to run, then exit")
                             ->check(CLI::NonNegativeNumber);
    auto* secondsOption = app.add_option("--seconds", seconds, "Game seconds to run, then exit")
                              ->check(CLI::NonNegativeNumber);
    framesOption->excludes(secondsOption);
    auto* seedOption = app.add_option("--seed", seed, "Random seed (default: from the clock)");
    auto* clockOption = app.add_option("--clock", clockText,
                                       "Start the local clock at \"YYYY-MM-DD HH:MM:SS\"; it then "
                                       "advances with game time");
    app.add_flag("--test-mode", options.testMode, "A new game starts with the test stock");
    app.add_option("--script", options.script, "Automation script to run")
        ->check(CLI::ExistingFile);

    auto* save = app.add_subcommand("save", "Look at, check, export or import the save");
    save->require_subcommand(1);
    save->fallthrough();
    save->add_subcommand("show", "Print the save as JSON text")->fallthrough();
    save->add_subcommand("check", "Exit 0 if the save would load, else 1 and the reason")
        ->fallthrough();
    std::string exportFile;
    std::string importFile;
    save->add_subcommand("export", "Write the save as a JSON file")
        ->fallthrough()
        ->add_option("FILE", exportFile, "Where to write")
        ->required();
    save->add_subcommand("import", "Replace the save with a JSON file (the old save is kept)")
        ->fallthrough()
        ->add_option("FILE", importFile, "The JSON file")
        ->required()
        ->check(CLI::ExistingFile);
    save->add_subcommand("backups", "List the backups of the save, newest first")->fallthrough();
    int restoreNumber = 0;
    save->add_subcommand("restore", "Replace the save with a backup (the old save is kept)")
        ->fallthrough()
        ->add_option("N", restoreNumber, "The backup's number in \"save backups\"")
        ->required();

    try {
        app.parse(argc, argv);
        if (*clockOption) {
            const auto reading = engine::LocalDateTime::Parse(clockText);
            if (!reading) throw CLI::ValidationError("--clock", "not a date and time: " + clockText);
            options.clock = *reading;
        }
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    options.dataDir =
        dataDir.empty() ? icefish::DefaultDataFolder() : std::filesystem::path(dataDir);
    if (const auto problem = icefish::PrepareDataFolder(options.dataDir)) {
        std::fprintf(stderr, "icefish: %s\n", problem->c_str());
        return 1;
    }

    if (*save) {
        if (save->got_subcommand("show")) return icefish::SaveShow(options.dataDir);
        if (save->got_subcommand("check")) return icefish::SaveCheck(options.dataDir);
        if (save->got_subcommand("export")) return icefish::SaveExport(options.dataDir, exportFile);
        if (save->got_subcommand("backups")) return icefish::SaveListBackups(options.dataDir);
        if (save->got_subcommand("restore")) {
            return icefish::SaveRestore(options.dataDir, restoreNumber);
        }
        return icefish::SaveImport(options.dataDir, importFile);
    }

    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (*seedOption) options.seed = seed;

    icefish::ScriptRunner script;
    if (!options.script.empty()) {
        if (const auto problem = icefish::ScriptRunner::Load(options.script, script)) {
            std::fprintf(stderr, "icefish: %s\n", problem->c_str());
            return 2;
        }
    }
    if (!options.headless) {
        std::fprintf(stderr,
                     "icefish: this build has no window yet; running the game headless for "
                     "ten seconds of game time instead\n");
        if (!options.FrameLimit()) options.seconds = 10.0;
    }
    return RunHeadless(options, options.script.empty() ? nullptr : &script);
}

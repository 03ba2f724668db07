// icefish: the game, its headless runs and its save tools.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/DataFolder.h"
#include "app/LayoutWalk.h"
#include "app/SaveTool.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "core/FolderLock.h"
#include "core/SaveStore.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/WindowRunner.h"
#include "session/GameSession.h"
#include "session/Version.h"
#include "sim/Bot.h"
#include "sim/SimCommand.h"

namespace {

using icefish::GameOptions;
using platform::HeadlessRunner;

// A run longer than a year of game time is a typing mistake, not a test.
constexpr double kLongestRunSeconds = 365.0 * 24.0 * 3600.0;
// 31,536,000 seconds times 30 gives 946,080,000, the largest count that --frames takes.
constexpr std::int64_t kMostFrames = static_cast<std::int64_t>(kLongestRunSeconds) * 30;

// Whole frames from 0 to kMostFrames; the text is checked before it becomes a number, so that
// one too large for any integer is refused rather than wrapped.
std::string CheckFrames(const std::string& text) {
    // from_chars leaves this at -1 when it finds no number. It skips no blanks and takes no plus
    // sign, so " 5" and "+5" are refused as well.
    std::int64_t frames = -1;
    const char* end = text.data() + text.size();
    const auto [last, problem] = std::from_chars(text.data(), end, frames);
    // The test on last refuses text after the number: "12abc" reads as 12 but stops at the "a",
    // short of the end.
    if (problem != std::errc() || last != end || frames < 0 || frames > kMostFrames) {
        return "needs a whole number of frames from 0 to " + std::to_string(kMostFrames) +
               ", not " + text;
    }
    // CLI11 takes an empty text as accepted and any other text as the error to print; the other
    // checks here answer the same way.
    return {};
}

// Seconds from 0 to a year; not a number and infinity are refused, as they never end.
std::string CheckSeconds(const std::string& text) {
    char* last = nullptr;
    const double seconds = std::strtod(text.c_str(), &last);
    // Empty text needs its own test, because strtod then leaves last at the start, which is also
    // the end. Not a number needs one too: both range comparisons are false for it, so it would
    // pass them.
    if (text.empty() || last != text.c_str() + text.size() || !std::isfinite(seconds) ||
        seconds < 0.0 || seconds > kLongestRunSeconds) {
        return "needs a number of seconds from 0 to " +
               std::to_string(static_cast<std::int64_t>(kLongestRunSeconds)) + ", not " + text;
    }
    return {};
}

// A seed is a whole number that fits 64 bits without a sign: "-1" and 2^64 are refused, not
// wrapped into another seed.
std::string CheckSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars knows no minus sign, so "-1" fails as no number; 2^64 fails
    // as out of range. The strtoull family would accept "-1" and wrap it.
    const auto [last, problem] = std::from_chars(text.data(), end, seed);
    if (problem != std::errc() || last != end) {
        return "needs a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not " + text;
    }
    return {};
}

// Hours of play per simulated run, from 0 to 1000; not a number is refused, as it never ends.
std::string CheckHours(const std::string& text) {
    char* last = nullptr;
    const double hours = std::strtod(text.c_str(), &last);
    // The same tests as in CheckSeconds: strtod reads "nan" and "inf" as numbers, and "2h" as 2
    // with the "h" left over, so each of the three is refused here.
    if (text.empty() || last != text.c_str() + text.size() || !std::isfinite(hours) ||
        hours < 0.0 || hours > 1000.0) {
        return "needs a number of hours from 0 to 1000, not " + text;
    }
    return {};
}

// Runs the script, if any, between frames: with a frame limit the run goes on to the limit;
// without, it ends with the script. A stop signal ends the run before the next frame, whatever
// the script says.
engine::Runner::BeforeFrame ScriptSteps(const GameOptions& options, icefish::ScriptRunner* script,
                                        engine::Scene& scene, std::string& failure) {
    // Read once and copied into the function below, together with the script pointer. The scene
    // and the failure text are held by reference, so both must outlive the run; Play declares them
    // before the runner.
    const bool limited = options.FrameLimit().has_value();
    return [=, &scene, &failure] {
        // Asked before the script, so a stop also works in a run without a script and in the
        // middle of a long wait.
        if (const int signal = icefish::StopSignals::Received()) {
            scene.log.Write(std::string("stopping on ") + icefish::StopSignals::Name(signal));
            return engine::Runner::Verdict::Stop;
        }
        if (script == nullptr) return engine::Runner::Verdict::Continue;
        switch (script->BeforeFrame(scene)) {
            case icefish::ScriptRunner::Step::Frame:
                return engine::Runner::Verdict::Continue;
            case icefish::ScriptRunner::Step::Failed:
                // Copied out of the script because EndRun prints this text once the run has
                // failed.
                failure = script->error();
                return engine::Runner::Verdict::Fail;
            case icefish::ScriptRunner::Step::Done:
                // With --frames 100 and a script that ends after 20 frames, the other 80 still
                // run; without a limit the run stops here.
                return limited ? engine::Runner::Verdict::Continue : engine::Runner::Verdict::Stop;
        }
        // Each of the three steps returns above; this line covers a value outside the enum, so
        // that the function returns on every path.
        return engine::Runner::Verdict::Stop;
    };
}

// Turns the end of a run into the exit code. A failed run, a picture that cannot be written and an
// unsaved state are looked at in that order; the first one found prints its message and gives 1.
int EndRun(const GameOptions& options, bool ok, const std::string& failure,
           icefish::GameSession& session, std::pair<int, int> pictureSize) {
    // Saved first, whatever else went wrong: the run's last changes must not be lost.
    const auto unsaved = session.SaveOnExit();
    if (!ok) {
        std::fprintf(stderr, "icefish: %s\n", failure.c_str());
        return 1;
    }
    // The picture still shows what the player saw, the notice of a failing save included.
    if (!options.screenshot.empty()) {
        const auto problem =
            platform::WriteScreenshot(session.scene(), options.screenshot, pictureSize.first,
                                      pictureSize.second, options.font);
        if (problem) {
            std::fprintf(stderr, "icefish: %s\n", problem->c_str());
            return 1;
        }
    }
    // Reported only after the picture, so a failing save does not keep the picture from being
    // written.
    if (unsaved) {
        std::fprintf(stderr, "icefish: the game's last state is not saved: %s\n", unsaved->c_str());
        return 1;
    }
    return 0;
}

// The window, or the headless loop; null with the reason when no window can open.
std::unique_ptr<engine::Runner> OpenRunner(const GameOptions& options, engine::Scene& scene,
                                           std::pair<int, int> pictureSize, std::string& error) {
    // The headless loop needs no display, so this branch always returns a runner and leaves the
    // error alone; it gets its screen size from --size.
    if (options.headless) {
        return std::make_unique<HeadlessRunner>(scene, pictureSize.first, pictureSize.second);
    }
    platform::WindowRunner::Options windowOptions;
    windowOptions.font = options.font;
    windowOptions.renderer = options.renderer;
    auto window = platform::WindowRunner::Open(scene, windowOptions, error);
    // Open has put its reason into the error; the hint is added to it, and Play prints the whole
    // text.
    if (window == nullptr) error += " (try --headless)";
    return window;
}

// Plays one game from start to exit code. The session is made first and destroyed last, because
// the runner, the script steps and the final picture all work on its scene.
int Play(const GameOptions& options, icefish::ScriptRunner* script,
         std::pair<int, int> pictureSize) {
    icefish::GameSession session(options);
    std::string failure;
    bool ok = false;
    // From here on a signal is only noted, also while the window is still opening; the function
    // from ScriptSteps acts on it at its next call.
    icefish::StopSignals::Catch();
    {
        const std::unique_ptr<engine::Runner> runner =
            OpenRunner(options, session.scene(), pictureSize, failure);
        // No frame has run yet, so this way out skips EndRun, and with it the last save and the
        // picture.
        if (runner == nullptr) {
            std::fprintf(stderr, "icefish: %s\n", failure.c_str());
            return 1;
        }
        // Without a frame limit -1 is passed on, and the run lasts until the steps or the runner
        // itself end it. A failing script leaves its reason in the same text that OpenRunner uses.
        ok = runner->Run(options.FrameLimit().value_or(-1),
                         ScriptSteps(options, script, session.scene(), failure));
    }  // the window closes before the last save and the picture
    return EndRun(options, ok, failure, session, pictureSize);
}

// Refuses a command that writes the save while a game runs on the folder.
// A start refused before any window opens. Started from a desktop, nobody reads the terminal:
// a windowed start shows the reason in a message box too.
int RefuseStart(const GameOptions& options, const std::string& problem) {
    std::fprintf(stderr, "icefish: %s\n", problem.c_str());
    // isatty gives 0 when the error stream is no terminal, as after a start from a desktop menu or
    // with the stream sent to a file. A headless start gets no box, since nobody may be there to
    // close it.
    if (!options.headless && ::isatty(STDERR_FILENO) == 0) {
        platform::WindowRunner::ShowProblem(problem);
    }
    return 1;
}

// Takes the folder's lock for a save command that writes. The lock lives in the caller's object,
// so the folder stays locked after this returns; false means the reason is already printed and
// nothing may be written.
bool LockForTool(const std::filesystem::path& dataDir, icefish::FolderLock& lock) {
    if (const auto problem = icefish::LockDataFolder(dataDir, lock)) {
        std::fprintf(stderr, "icefish: the save is not changed: %s\n", problem->c_str());
        return false;
    }
    return true;
}

}  // namespace

// Parses the command line and then carries out one job: the layout walk, the simulation, a save
// command or the game. The jobs are ordered by what they need: those that come first take no lock
// here, the writers and the game come after it. A wrong command line or script gives 2, a refused
// start gives 1.
int main(int argc, char** argv) {
    CLI::App app{"Ice Fishing Shop: an idle ice-fishing shop game.", "icefish"};
    app.set_version_flag("--version", icefish::kVersion);

    GameOptions options;
    std::string dataDir;
    std::string clockText;
    // These three only hold what the parser reads; they reach the game's options further down, and
    // only when their option was given.
    std::int64_t frames = -1;
    double seconds = -1.0;
    std::uint64_t seed = 0;

    // An empty name would quietly mean the player's own folder: a script's unset variable
    // must not reach the real save.
    app.add_option("--data-dir", dataDir,
                   "Folder of the save, the settings and the logs (default: the per-user "
                   "application data folder)")
        ->check([](const std::string& text) {
            return text.empty() ? std::string("needs a folder name, not an empty text")
                                : std::string();
        });
    app.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    app.add_flag("--verbose", options.verbose,
                 "Show every log line on the terminal, not only warnings and errors");
    auto* framesOption =
        app.add_option("--frames", frames, "Frames to run, then exit")->check(CheckFrames);
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Game seconds to run, then exit")->check(CheckSeconds);
    // Both set the length of the run, so CLI11 refuses a command line that gives the two together.
    framesOption->excludes(secondsOption);
    auto* seedOption =
        app.add_option("--seed", seed, "Random seed (default: from the clock)")->check(CheckSeed);
    // Taken as plain text here; it becomes a date after parsing, inside the same try block.
    auto* clockOption = app.add_option("--clock", clockText,
                                       "Start the local clock at \"YYYY-MM-DD HH:MM:SS\"; it then "
                                       "advances with game time");
    app.add_flag("--test-mode", options.testMode, "A new game starts with the test stock");
    app.add_option("--script", options.script, "Automation script to run")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.screenshot,
                   "At the end of the run, write the last frame to this PNG file");
    // CLI11 checks what the user types, not this default, so the default must itself be a valid
    // size: it is parsed again below without a test.
    std::string sizeText = "720x1520";
    app.add_option("--size", sizeText, "Size of the screenshot (and of a headless screen), WxH")
        ->check([](const std::string& text) {
            return platform::ParsePictureSize(text) ? std::string() : "not a size WxH: " + text;
        });
    app.add_option("--font", options.font,
                   "Font file for the texts (default: a sans-serif "
                   "font found through fontconfig)")
        ->check(CLI::ExistingFile);
    app.add_option("--renderer", options.renderer,
                   "Which of SDL's renderers draws the window, such as opengl or software "
                   "(default: SDL_RENDER_DRIVER, or the graphics card's; software where the "
                   "graphics driver draws with the processor)");

    auto* save = app.add_subcommand("save", "Look at, check, export or import the save");
    // Exactly one: "save" alone is an error, and so are two save commands at once.
    save->require_subcommand(1);
    // Options that a subcommand does not know go up to its parent, so "icefish save show
    // --data-dir X" works as well as the option placed first.
    save->fallthrough();
    save->add_subcommand("show", "Print the save as JSON text")->fallthrough();
    save->add_subcommand("check", "Exit 0 if the save would load, else 1 and the reason")
        ->fallthrough();
    std::string exportFile;
    std::string importFile;
    save->add_subcommand("export", "Write the save as a JSON file")
        ->fallthrough()
        ->add_option("FILE", exportFile, "Where to write (- for standard output)")
        ->required();
    // The file must exist, or the name must be a single "-", which no file check would let
    // through.
    save->add_subcommand("import", "Replace the save with a JSON file (the old save is kept)")
        ->fallthrough()
        ->add_option("FILE", importFile, "The JSON file (- for standard input)")
        ->required()
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
    save->add_subcommand("backups", "List the backups of the save, newest first")->fallthrough();
    int restoreNumber = 0;
    save->add_subcommand("restore", "Replace the save with a backup (the old save is kept)")
        ->fallthrough()
        ->add_option("N", restoreNumber, "The backup's number in \"save backups\"")
        ->required();

    auto* check = app.add_subcommand("check", "Check the game's screens");
    check->require_subcommand(1);
    check->fallthrough();
    auto* checkLayout = check->add_subcommand(
        "layout",
        "Walk every screen state headless (a new game and the widest one) and exit 1 on a "
        "text leaving its box, too small or touching its neighbour, overlapping texts, a "
        "control off the view or covered, or a text or control no state shows");
    checkLayout->fallthrough();
    std::string shotsDir;
    checkLayout
        ->add_option("--shots", shotsDir,
                     "Also draw each state as a PNG picture into this folder, named after it")
        ->check(CLI::ExistingDirectory);
    std::string layoutSave;
    checkLayout
        ->add_option("--save", layoutSave,
                     "Walk the screens from this save file's game instead of a new game's and the "
                     "widest (what that game does not show is not asked for)")
        ->check(CLI::ExistingFile);

    icefish::SimCommandOptions sim;
    auto* simCommand =
        app.add_subcommand("sim", "Play the game headless with a bot and report its pacing");
    simCommand->fallthrough();  // --data-dir may follow the subcommand
    simCommand->add_option("--bot", sim.bot, "Which player: idle, greedy or orders")
        ->check(CLI::IsMember(icefish::Bot::Names()));
    simCommand->add_option("--hours", sim.hours, "Hours of play per run")->check(CheckHours);
    // Both ends count: 1 and 10000 are accepted.
    simCommand->add_option("--runs", sim.runs, "Runs with consecutive seeds, on every core")
        ->check(CLI::Range(1, 10000));
    // A seed of the simulation's own: after "sim" on the command line --seed lands here, not in
    // the game's option of the same name.
    simCommand->add_option("--seed", sim.seed, "Seed of the first run")->check(CheckSeed);
    simCommand->add_option("--csv", sim.csv, "Write the currencies per minute as CSV");
    simCommand->add_option("--plot", sim.plot, "Write gold over time as an SVG picture");

    try {
        app.parse(argc, argv);
        // The option is true once it was given. A date that cannot be read throws the parser's own
        // kind of error, so it is printed and ends like any other mistake on the command line.
        if (*clockOption) {
            const auto reading = engine::LocalDateTime::Parse(clockText);
            if (!reading)
                throw CLI::ValidationError("--clock", "not a date and time: " + clockText);
            options.clock = *reading;
        }
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        // --help and --version also arrive here as exceptions, with code 0. CLI11 has a different
        // code for each kind of mistake; all of them become 2.
        return code == 0 ? 0 : 2;
    }

    // This job and the next one leave before main prepares or locks the data folder.
    if (*checkLayout) {
        icefish::LayoutWalk::Options walk;
        walk.save = layoutSave;
        walk.shots = shotsDir;
        return icefish::LayoutWalk::Run(options, walk);
    }

    if (*simCommand) {
        // Without --data-dir the simulation keeps the default of its own options.
        if (!dataDir.empty()) sim.dataDir = dataDir;
        return icefish::RunSimCommand(sim);
    }

    options.dataDir =
        dataDir.empty() ? icefish::DefaultDataFolder() : std::filesystem::path(dataDir);

    // The save's readers need no lock and no write access: they work beside a running game and
    // on a read-only folder.
    if (*save) {
        // Exactly one subcommand was given, so a save command that gets past these four is import
        // or restore, the two that write. The names must match those added above: CLI11 throws on
        // one it does not know.
        if (save->got_subcommand("show")) return icefish::SaveShow(options.dataDir);
        if (save->got_subcommand("check")) return icefish::SaveCheck(options.dataDir);
        if (save->got_subcommand("export")) return icefish::SaveExport(options.dataDir, exportFile);
        if (save->got_subcommand("backups")) return icefish::SaveListBackups(options.dataDir);
    }

    // Comes before the lock, which is taken on this folder.
    if (const auto problem = icefish::PrepareDataFolder(options.dataDir)) {
        std::fprintf(stderr, "icefish: %s\n", problem->c_str());
        return 1;
    }
    icefish::FolderLock lock;  // held until main returns; the kernel frees it on a crash
    if (*save) {
        if (!LockForTool(options.dataDir, lock)) return 1;
        if (save->got_subcommand("restore")) {
            return icefish::SaveRestore(options.dataDir, restoreNumber);
        }
        // Only import is left: the readers returned before the lock and restore just above.
        return icefish::SaveImport(options.dataDir, importFile);
    }
    if (const auto problem = icefish::LockDataFolder(options.dataDir, lock)) {
        return RefuseStart(options, *problem);
    }
    // Asked under the lock and before a session exists, so a save that cannot be read stops the
    // start instead of being passed over for a new game.
    if (const auto why = icefish::SaveStore::Unreadable(options.dataDir)) {
        return RefuseStart(options, "the save " +
                                        (options.dataDir / icefish::SaveStore::kFileName).string() +
                                        " cannot be read (" + *why +
                                        "); it is left as it is. Make it readable (or move it "
                                        "away to start a new game), then start again.");
    }

    // Only what was given is copied. The -1 and 0 from above never get into the options, which
    // keep their own defaults.
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (*seedOption) options.seed = seed;

    icefish::ScriptRunner script;
    if (!options.script.empty()) {
        // Read before Play, so a script with a bad line ends the program before a session or a
        // window exists.
        if (const auto problem = icefish::ScriptRunner::Load(options.script, script)) {
            std::fprintf(stderr, "icefish: %s\n", problem->c_str());
            return 2;
        }
    }
    // Safe to take without a test: the text is the default or has passed the same parser in the
    // option's check.
    const std::pair<int, int> pictureSize = *platform::ParsePictureSize(sizeText);
    // A runner without commands already counts as done, which would end a run without a limit.
    // Null tells ScriptSteps that there is no script, and the frames go on.
    icefish::ScriptRunner* steps = options.script.empty() ? nullptr : &script;
    return Play(options, steps, pictureSize);
}

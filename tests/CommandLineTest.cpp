// The icefish binary: its options, headless runs with scripts, and the save tools.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "engine/Files.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr together
};

Outcome RunIcefish(const std::string& arguments) {
    const std::string command = std::string(ICEFISH_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        outcome.output += buffer.data();
    const int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class CommandLine : public ::testing::Test {
protected:
    std::string Dir() const { return "--data-dir " + folder.path().string(); }
    std::filesystem::path File(const std::string& name) const { return folder.path() / name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name)) << text;
    }
    testing::TempFolder folder;
};

TEST_F(CommandLine, BadArgumentsExitWithTwo) {
    for (const char* arguments : {"--frames -1", "--frames x", "--frames 1 --seconds 1",
                                  "--clock tomorrow", "--bogus", "save", "save frobnicate"}) {
        const Outcome outcome = RunIcefish(std::string(arguments) + " --headless " + Dir());
        EXPECT_EQ(outcome.code, 2) << arguments << "\n" << outcome.output;
        EXPECT_FALSE(outcome.output.empty()) << arguments;
    }
    EXPECT_EQ(RunIcefish("--help").code, 0);
}

TEST_F(CommandLine, AFolderThatCannotBeWrittenIsNamed) {
    const Outcome outcome = RunIcefish("--headless --frames 1 --data-dir /dev/null/icefish");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.output.find("/dev/null/icefish"), std::string::npos) << outcome.output;
}

TEST_F(CommandLine, AHeadlessRunWritesTheSaveAndTheToolsReadIt) {
    ASSERT_EQ(
        RunIcefish("--headless --frames 1 --seed 3 --clock \"2026-03-31 23:00:00\" " + Dir()).code,
        0);
    const Outcome shown = RunIcefish("save show " + Dir());
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.output.find("\"lastAttendDay\": \"2026-03-31 23:00:00\""), std::string::npos);
    EXPECT_EQ(RunIcefish("save check " + Dir()).code, 0);

    // Export, change, import: the imported save is what loads, the old one is kept.
    ASSERT_EQ(RunIcefish("save export " + File("out.json").string() + " " + Dir()).code, 0);
    std::string json = *engine::ReadFile(File("out.json"));
    json.replace(json.find("\"dia\": 0"), 8, "\"dia\": 4321");
    Write("edited.json", json);
    const Outcome imported =
        RunIcefish("save import " + File("edited.json").string() + " " + Dir());
    EXPECT_EQ(imported.code, 0) << imported.output;
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 4321"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(File("backups")));

    // A file that is not a valid save changes nothing.
    Write("broken.json", "{\"holeSts\": [1]}");
    const Outcome refused = RunIcefish("save import " + File("broken.json").string() + " " + Dir());
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.output.find("holeSts"), std::string::npos);
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 4321"), std::string::npos);

    Write("playerData.json", "damaged");
    const Outcome checked = RunIcefish("save check " + Dir());
    EXPECT_EQ(checked.code, 1);
    EXPECT_NE(checked.output.find("not Base64"), std::string::npos);
    EXPECT_EQ(*engine::ReadFile(File("playerData.json")), "damaged");  // the tools never move it
}

TEST_F(CommandLine, BackupsAreListedAndOnlySoundOnesRestored) {
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
    const std::string before = *engine::ReadFile(File("playerData.json"));
    PlayerData record = GameManager::NewGameRecord();
    record.dia = 11;
    record.userLevel = 4;
    record.gold = "777";
    SaveCodec codec;
    SaveBackups backups(folder.path());
    ASSERT_TRUE(backups.Keep(codec.Encode(record)));
    Write("backups/playerData-20000101-000000.json", "not a save");

    const Outcome listed = RunIcefish("save backups " + Dir());
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.output.find("level 4  gold 777"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("2  2000-01-01 00:00:00  damaged: "), std::string::npos)
        << listed.output;

    // A damaged backup or a number that is not there changes nothing.
    for (const char* number : {"2", "3", "0"}) {
        const Outcome refused = RunIcefish(std::string("save restore ") + number + " " + Dir());
        EXPECT_EQ(refused.code, 1) << number << "\n" << refused.output;
        EXPECT_EQ(*engine::ReadFile(File("playerData.json")), before);
        EXPECT_EQ(backups.List().size(), 2u);
    }

    const Outcome restored = RunIcefish("save restore 1 " + Dir());
    EXPECT_EQ(restored.code, 0) << restored.output;
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 11"), std::string::npos);
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(*engine::ReadFile(list.front().path), before);  // the replaced save, kept first
}

TEST_F(CommandLine, ScriptsRunUntilTheyEndAndStopOnAMissingControl) {
    Write("ok.txt", "# wait a little\nframes 3\n\nwait 0.1\n");
    ASSERT_EQ(RunIcefish("--headless --script " + File("ok.txt").string() + " " + Dir()).code, 0);
    const std::string shown = RunIcefish("save show " + Dir()).output;
    // The first frame, which the script waits for, 3 frames and 3 more for a tenth of a second.
    EXPECT_NE(shown.find("\"playTime\": 0.23333"), std::string::npos) << shown;

    Write("missing.txt", "frames 1\ntap NoSuchButton\n");
    const Outcome missing =
        RunIcefish("--headless --script " + File("missing.txt").string() + " " + Dir());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("line 2"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("NoSuchButton"), std::string::npos);

    Write("bad.txt", "jump 3\n");
    EXPECT_EQ(RunIcefish("--headless --script " + File("bad.txt").string() + " " + Dir()).code, 2);
}

TEST_F(CommandLine, TheTutorialScriptPlaysTheWholeTutorial) {
    const std::string script = std::string(ICEFISH_SOURCE_DIR) + "/tests/scripts/tutorial.txt";
    const Outcome played = RunIcefish("--headless --script " + script + " " + Dir());
    ASSERT_EQ(played.code, 0) << played.output;
    const std::string shown = RunIcefish("save show " + Dir()).output;
    EXPECT_NE(shown.find("\"tutorial\": 11,"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"toturialEnd\": true"), std::string::npos);
}

}  // namespace
}  // namespace icefish

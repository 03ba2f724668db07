// The save file: its exact layout, round trips, foreign and damaged files, and failed writes.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;

std::string Base64(std::string_view bytes) {
    std::vector<char> out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    return out.data();
}

std::string DecodedSave(const std::filesystem::path& path) {
    const auto text = engine::ReadFile(path);
    if (!text) return {};
    std::string bytes(text->size(), '\0');
    std::size_t length = 0;
    sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text->data(),
                      text->size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
    bytes.resize(length);
    return bytes;
}

std::vector<std::filesystem::path> BadFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("playerData.json.bad-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SaveFile, OneFrameWritesTheSeventyTwoMembersInOrder) {
    TestGame game;
    game.Frames(1);
    const std::string json = DecodedSave(game.savePath());
    rapidjson::Document document;
    document.Parse(json.c_str());
    ASSERT_TRUE(document.IsObject()) << json;
    const std::vector<std::string> expected{"playStep1",
                                            "playStep2",
                                            "playStep3",
                                            "playStep4",
                                            "playTime",
                                            "emplLevel",
                                            "emplBaitCnt",
                                            "emplRainboxPer",
                                            "emplDoublePer",
                                            "holeSts",
                                            "holeOpenCnt",
                                            "holeGetFishCnt1",
                                            "holeGetFishCnt2",
                                            "holeGetFishCnt3",
                                            "holeGetFishCnt4",
                                            "holeGetFishCnt5",
                                            "holeGetFishCnt6",
                                            "holeGetFishCnt7",
                                            "holeGetFishCnt8",
                                            "holeGetFishCnt9",
                                            "holeGetFishCnt10",
                                            "holeFishCnt",
                                            "holeEmpl",
                                            "fishingRainbowLevel",
                                            "fishingBaitLevel",
                                            "fishingDoubleLevel",
                                            "boxFishNum",
                                            "boxFishCnt",
                                            "boxFishSts",
                                            "boxOpenPrice",
                                            "boxFishMaxCnt",
                                            "boxUpgradePrice",
                                            "boxOpenAdsSts",
                                            "guestWantFishNum1",
                                            "guestWantFishNum2",
                                            "guestWantFishCnt1",
                                            "guestWantFishCnt2",
                                            "ranGuest",
                                            "orderGuestNum",
                                            "orderSts",
                                            "orderCoolTime",
                                            "gold",
                                            "dia",
                                            "ice",
                                            "rainbowFish",
                                            "fish",
                                            "getFish",
                                            "sellFishDogamCnt",
                                            "sellFishDogamLevel",
                                            "fishDogamLevel",
                                            "fishGetSts",
                                            "adsGuestCoolTime",
                                            "adsGuestOn",
                                            "adsGuestSpwn",
                                            "curWeatherNum",
                                            "nextWeatherNum1",
                                            "nextWeatherNum2",
                                            "nextWeatherNum3",
                                            "curWeatherTime",
                                            "userLevel",
                                            "userExp",
                                            "userExpMax",
                                            "userExpPer",
                                            "rouletteTime",
                                            "rouletteAdsCnt",
                                            "rouletteGetCnt",
                                            "NowConnectTime",
                                            "AttendSts",
                                            "attendDay",
                                            "lastAttendDay",
                                            "tutorial",
                                            "toturialEnd"};
    std::vector<std::string> names;
    for (const auto& member : document.GetObject()) names.emplace_back(member.name.GetString());
    EXPECT_EQ(names, expected);
    EXPECT_STREQ(document["gold"].GetString(), "0");
    EXPECT_TRUE(document["fishDogamLevel"].IsArray());
    EXPECT_EQ(document["fishDogamLevel"].Size(), 0u);
    EXPECT_STREQ(document["lastAttendDay"].GetString(), "2026-03-10 10:00:00");
    std::vector<int> attend;
    for (const auto& day : document["AttendSts"].GetArray()) attend.push_back(day.GetInt());
    EXPECT_EQ(attend, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    // Pretty-printed: one member a line.
    EXPECT_NE(json.find("\n    \"playStep1\": false,\n"), std::string::npos);
    // One line of standard Base64, no line breaks.
    const auto raw = engine::ReadFile(game.savePath());
    EXPECT_EQ(raw->find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(game.savePath().string() + ".tmp"));
}

TEST(SaveFile, ARestartBringsEveryMemberBack) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.gold = mpz_class("123456789012345678901234567890");  // beyond any 64-bit integer
    gm.boxOpenPrice[9] = 77;
    gm.emplRainboxPer[3] = 41;
    gm.emplDoublePer[4] = 42;
    gm.rouletteGetCnt = 2;  // the timer stands still
    gm.rouletteTime = 1234.5f;
    gm.orderCoolTime[2] = 9.9f;
    gm.fishDogamLevel = {3, 1};
    gm.dia = 321;
    gm.boxFishNum[1] = 4;
    gm.boxFishCnt[1] = 3;
    gm.tutorial = 3;
    game.Frames(1);
    EXPECT_NE(DecodedSave(game.savePath()).find("9.9\n"), std::string::npos);
    PlayerData before;
    gm.CopyToRecord(before);

    game.Restart();
    game.Frames(1);
    PlayerData after;
    game.gm().CopyToRecord(after);
    // A frame passed in between: the members that move with time are set equal first.
    before.playTime = after.playTime;
    before.curWeatherTime = after.curWeatherTime;
    before.adsGuestCoolTime = after.adsGuestCoolTime;
    EXPECT_EQ(before, after);
    EXPECT_EQ(game.gm().gold, mpz_class("123456789012345678901234567890"));
}

TEST(SaveFile, TheCodecRoundTripsEveryValueExactly) {
    PlayerData record = GameManager::NewGameRecord();
    record.playTime = 0.1f;
    record.curWeatherTime = 123.456f;
    record.orderCoolTime = {1e-7f, 3.4e38f, -0.0f};
    record.gold = "-98765432109876543210";
    record.NowConnectTime = "2026-03-31 오후 11:00:00";
    record.emplRainboxPer[50] = -7;
    SaveCodec codec;
    const std::string text(codec.Encode(record));
    PlayerData read = GameManager::NewGameRecord();
    ASSERT_FALSE(SaveCodec::Decode(text, read).has_value());
    EXPECT_EQ(read, record);
}

TEST(SaveFile, TheFileIsStandardBase64OfTheJsonWhateverItsLength) {
    // Gold of one, two and three digits gives JSON texts of every length modulo 3, so every
    // padding form of the encoder is met; the reference is the crypto library's encoder.
    SaveCodec codec;
    for (const char* gold : {"1", "12", "123", "1234567890123456789012345678901"}) {
        PlayerData record = GameManager::NewGameRecord();
        record.gold = gold;
        const std::string text(codec.Encode(record));
        EXPECT_EQ(text, Base64(codec.json())) << "gold " << gold;
    }
}

TEST(SaveFile, ReadsFilesOtherDevicesWrite) {
    TestGame game;
    // Two-space indentation, floats written with a fraction, another date form, and members
    // left out: those keep their new-game values.
    const std::string json = R"({
  "playTime": 700.0,
  "holeSts": [2, 2, 1, 0, 0, 0, 0, 0, 0, 0],
  "holeOpenCnt": 2,
  "gold": "5000",
  "curWeatherTime": 300,
  "orderCoolTime": [5.0, 0.0, 0.0],
  "NowConnectTime": "3/10/2026 9:59:00 AM",
  "lastAttendDay": "3/10/2026 9:00:00 AM",
  "attendDay": 1,
  "AttendSts": [1, 0, 0, 0, 0, 0, 0],
  "unknownMember": {"ignored": true}
})";
    WriteFile(game.savePath(), Base64(json));
    game.Restart();
    game.Frames(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.gold, 5000);
    EXPECT_EQ(gm.holeSts[1], 2);
    EXPECT_EQ(gm.holeOpenCnt, 2);
    EXPECT_EQ(gm.boxFishMaxCnt, 5);  // missing: the new-game value
    EXPECT_EQ(gm.emplLevel[1], 1);
    EXPECT_EQ(gm.attendDay, 1);  // same day: no roll-over
    EXPECT_TRUE(BadFiles(game.dataDir()).empty());
}

struct Damage {
    const char* name;
    std::string fileText;  // the whole file, as it lies on the disk
    const char* reason;    // part of the logged reason
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// A new game's JSON text with one member's value replaced.
std::string ValidJsonWith(const std::string& member, const std::string& value) {
    std::string json = SaveCodec::ToJson(GameManager::NewGameRecord());
    const std::string key = "\"" + member + "\": ";
    const auto start = json.find(key) + key.size();
    const auto end =
        json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",\n", start);
    return json.replace(start, end - start, value);
}

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsKeptAsideAndTheGameStartsNew) {
    const Damage& damage = GetParam();
    TestGame game;
    WriteFile(game.savePath(), damage.fileText);
    game.Restart();
    game.Frames(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.gold, 0);
    EXPECT_EQ(gm.holeSts[0], 2);
    EXPECT_EQ(gm.tutorial, 0);
    const auto bad = BadFiles(game.dataDir());
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(engine::ReadFile(bad.front()), damage.fileText);  // the player's bytes, untouched
    EXPECT_TRUE(game.scene().log.Contains("save file rejected"));
    EXPECT_TRUE(game.scene().log.Contains(damage.reason)) << game.scene().log.lines().back();
    EXPECT_TRUE(std::filesystem::exists(game.savePath()));  // a new game is saved again
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(
        Damage{"NotBase64", "this is not base64 %%%", "not Base64"},
        Damage{"Empty", "", "not valid JSON"},
        Damage{"Garbage", Base64("\x01\x02garbage"), "not valid JSON"},
        Damage{"Truncated", Base64(SaveCodec::ToJson(PlayerData()).substr(0, 300)),
               "not valid JSON"},
        Damage{"NotAnObject", Base64("[1, 2, 3]"), "not an object"},
        Damage{"BadUtf8", Base64("{\"NowConnectTime\": \"\xff\xfe\"}"), "not valid JSON"},
        Damage{"ShortList", Base64(ValidJsonWith("holeSts", "[2, 1]")), "holeSts"},
        Damage{"EmployeeOutOfRange",
               Base64(ValidJsonWith("holeEmpl", "[18, 0, 0, 0, 0, 0, 0, 0, 0, 0]")), "holeEmpl"},
        Damage{
            "KindOutOfRange",
            Base64(ValidJsonWith(
                "boxFishNum",
                "[0," +
                    std::string("24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"))),
            "boxFishNum"},
        Damage{"TutorialOutOfRange", Base64(ValidJsonWith("tutorial", "12")), "tutorial"},
        Damage{"WeatherOutOfRange", Base64(ValidJsonWith("curWeatherNum", "5")), "curWeatherNum"},
        Damage{"AttendanceOutOfRange", Base64(ValidJsonWith("AttendSts", "[4, 0, 0, 0, 0, 0, 0]")),
               "AttendSts"},
        Damage{
            "NegativeLevel",
            Base64(ValidJsonWith(
                "sellFishDogamLevel",
                "[-1" +
                    std::string(
                        ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"))),
            "sellFishDogamLevel"},
        Damage{"NegativeCurrency", Base64(ValidJsonWith("dia", "-5")), "dia"},
        Damage{"HugeInteger", Base64(ValidJsonWith("ice", "99999999999")), "ice"},
        Damage{"BadGold", Base64(ValidJsonWith("gold", "\"12a\"")), "gold"},
        Damage{"GoldAsNumber", Base64(ValidJsonWith("gold", "12")), "gold"},
        Damage{"FloatAsText", Base64(ValidJsonWith("playTime", "\"soon\"")), "playTime"},
        Damage{"PileThatDoesNotAddUp",
               Base64(ValidJsonWith("holeFishCnt", "[5, 0, 0, 0, 0, 0, 0, 0, 0, 0]")),
               "do not add up"},
        // Long enough to upset the JSON library's full-precision number reader.
        Damage{"OverlongNumber", Base64(ValidJsonWith("playTime", std::string(90, '7') + "1e-413")),
               "number too long"},
        Damage{"FloatBeyondDouble", Base64(ValidJsonWith("playTime", "1e400")), "too big"},
        // Seventeen digits and an exponent under a double's range sent the JSON library's own
        // number reader past its tables.
        Damage{"FloatBelowDouble", Base64(ValidJsonWith("playTime", "7.7777777777777771e-339")),
               "out of range"},
        Damage{"ZeroExperienceTarget", Base64(ValidJsonWith("userExpMax", "0")), "userExpMax"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return param.param.name; });

TEST(SaveFile, NumbersAreReadExactly) {
    struct Case {
        const char* text;
        float value;
    };
    for (const Case& c : {Case{"300", 300.0f}, Case{"300.0", 300.0f}, Case{"299.96667", 299.96667f},
                          Case{"1e-45", 1e-45f}, Case{"3.4028235e38", 3.4028235e38f}}) {
        PlayerData record = GameManager::NewGameRecord();
        const auto problem = SaveCodec::DecodeJson(ValidJsonWith("playTime", c.text), record);
        ASSERT_FALSE(problem) << c.text << ": " << *problem;
        EXPECT_EQ(record.playTime, c.value) << c.text;
    }
}

TEST(SaveFile, AHandEditedSaveAtTheIntLimitPlaysOnAndLoadsAgain) {
    TestGame game;
    std::string json = ValidJsonWith("userLevel", "2147483647");
    for (const char* member : {"userExp", "userExpMax", "userExpPer"}) {
        const std::string key = std::string("\"") + member + "\": ";
        const auto start = json.find(key) + key.size();
        json.replace(start, json.find(',', start) - start, "2147483647");
    }
    WriteFile(game.savePath(), Base64(json));
    game.Restart();
    game.Frames(2);  // a level-up at the limit stops there instead of wrapping
    EXPECT_EQ(game.gm().userLevel, 2147483647);
    EXPECT_EQ(game.gm().userExpMax, 2147483647);
    PlayerData reread = GameManager::NewGameRecord();
    EXPECT_FALSE(SaveCodec::Decode(*engine::ReadFile(game.savePath()), reread).has_value());
    EXPECT_TRUE(BadFiles(game.dataDir()).empty());
}

TEST(SaveFile, ATempFileLeftByAKilledWriteDoesNoHarm) {
    TestGame game;
    game.Frames(1);
    game.gm().dia = 55;
    game.Frames(1);
    const std::string temp = game.savePath().string() + ".tmp";
    WriteFile(temp, "eyJwbGF5VGltZSI6");  // a write cut off by a kill
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gm().dia, 55);
    EXPECT_TRUE(BadFiles(game.dataDir()).empty());
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_NE(DecodedSave(game.savePath()).find("\"dia\": 55"), std::string::npos);
}

TEST(SaveFile, ADeletedFileIsWrittenAgainNextFrame) {
    TestGame game;
    game.Frames(1);
    std::filesystem::remove(game.savePath());
    game.Frames(1);
    EXPECT_TRUE(std::filesystem::exists(game.savePath()));
}

TEST(SaveFile, AFailedWriteKeepsTheOldFileAndIsLoggedOnce) {
    TestGame game;
    game.Frames(1);
    const auto good = engine::ReadFile(game.savePath());
    // A folder where the temp file should go makes every write fail, as a full disk would.
    const auto temp = game.savePath().string() + ".tmp";
    std::filesystem::create_directory(temp);
    game.gm().dia = 77;
    game.Frames(5);
    EXPECT_EQ(engine::ReadFile(game.savePath()), good);
    EXPECT_EQ(game.scene().log.Count("could not be written"), 1);
    std::filesystem::remove(temp);
    game.Frames(1);
    EXPECT_TRUE(game.scene().log.Contains("written again"));
    EXPECT_NE(DecodedSave(game.savePath()).find("\"dia\": 77"), std::string::npos);
}

TEST(SaveBackups, OnlyTheNewestSixStayInOrder) {
    testing::TempFolder folder;
    SaveBackups backups(folder.path());
    // Many within one second: their numbered names must still sort by age ("-10" after "-9").
    for (int kept = 1; kept <= 11; ++kept) {
        ASSERT_TRUE(backups.Keep("save " + std::to_string(kept)));
        std::vector<std::string> texts;
        for (const auto& backup : backups.List()) texts.push_back(*engine::ReadFile(backup.path));
        std::vector<std::string> expected;
        for (int n = kept; n > std::max(0, kept - 6); --n) {
            expected.push_back("save " + std::to_string(n));
        }
        ASSERT_EQ(texts, expected) << "after " << kept;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backups.folder()), {}), 6);
}

TEST(SaveBackups, AreKeptEachTimePlayTimeEntersAnotherFiveMinutes) {
    testing::TempFolder folder;
    SaveStore store(folder.path(), {});
    PlayerData record = GameManager::NewGameRecord();
    struct Step {
        float playTime;
        std::size_t backups;
    };
    // The first save only sets the mark; the day's wrap to zero counts as another stretch.
    std::size_t before = 0;
    for (const Step step : {Step{100.0f, 0}, Step{299.9f, 0}, Step{300.1f, 1}, Step{599.0f, 1},
                            Step{3e38f, 2}, Step{86399.0f, 3}, Step{0.5f, 4}}) {
        record.playTime = step.playTime;
        ASSERT_TRUE(store.Save(record));
        const auto list = store.backups().List();
        ASSERT_EQ(list.size(), step.backups) << step.playTime;
        if (list.size() > before) {
            EXPECT_EQ(engine::ReadFile(list.front().path), engine::ReadFile(store.path()));
        }
        before = list.size();
    }
}

}  // namespace
}  // namespace icefish

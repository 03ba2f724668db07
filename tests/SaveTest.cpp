// The save file: its exact layout, round trips, foreign and damaged files, and failed writes.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sodium.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "app/SaveTool.h"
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

// The members' names and order are locked by the golden file below; this is what a new game's
// first frame puts in them.
TEST(SaveFile, OneFrameOfANewGameWritesItsFirstDay) {
    TestGame game;
    game.Frames(1);
    const std::string json = DecodedSave(game.savePath());
    rapidjson::Document document;
    document.Parse(json.c_str());
    ASSERT_TRUE(document.IsObject()) << json;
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

// A game with every saved member away from its new-game value, the way play leaves it.
PlayerData GoldenRecord() {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.playStep1 = gm.playStep3 = true;
    gm.playTime = 1234.5678f;
    gm.emplLevel[3] = 7;
    gm.emplBaitCnt[3] = 12;
    gm.emplRainboxPer[50] = -7;
    gm.emplDoublePer[2] = 33;
    gm.holeSts[1] = 2;
    gm.holeOpenCnt = 2;
    gm.holeEmpl[1] = 3;
    gm.holeGetFishCnt2[9] = 2;
    gm.holeGetFishCnt2[10] = 1;
    gm.holeFishCnt[1] = 3;
    gm.fishingRainbowLevel = 2;
    gm.fishingBaitLevel = 3;
    gm.fishingDoubleLevel = 4;
    gm.boxFishNum[1] = 9;
    gm.boxFishCnt[1] = 4;
    gm.boxFishSts[1] = gm.boxFishSts[2] = true;
    gm.boxOpenPrice[5] = 999;
    gm.boxFishMaxCnt = 15;
    gm.boxUpgradePrice = 40;
    gm.boxOpenAdsSts = true;
    gm.guestWantFishNum1 = {9, 10, 11};
    gm.guestWantFishNum2 = {0, 12, 0};
    gm.guestWantFishCnt1 = {3, 4, 5};
    gm.guestWantFishCnt2 = {0, 2, 0};
    gm.ranGuest = {1, 2, 3};
    gm.orderGuestNum = {4, 5, 6};
    gm.orderSts = {1, 2, 3};
    gm.orderCoolTime = {0.1f, 2.5f, 3.4028235e38f};
    gm.gold = mpz_class("-123456789012345678901234567890");
    gm.dia = 321;
    gm.ice = 654;
    gm.rainbowFish = 2147483647;
    gm.fish[9] = 4;
    gm.getFish[9] = gm.fishGetSts[9] = true;
    gm.sellFishDogamCnt[9] = 11;
    gm.sellFishDogamLevel[9] = 2;
    gm.fishDogamLevel = {3, 1};
    gm.adsGuestCoolTime = 12.25f;
    gm.adsGuestOn = true;
    gm.curWeatherNum = 2;
    gm.nextWeatherNum1 = 3;
    gm.nextWeatherNum2 = 4;
    gm.nextWeatherNum3 = 1;
    gm.curWeatherTime = 42.125f;
    gm.userLevel = 5;
    gm.userExp = 3;
    gm.userExpMax = 25;
    gm.userExpPer = 20;
    gm.rouletteTime = 1e-7f;
    gm.rouletteAdsCnt = 4;
    gm.rouletteGetCnt = 1;
    gm.NowConnectTime = "2026-03-10 오후 10:00:00";
    gm.AttendSts = {1, 2, 3, 0, 0, 0, 0};
    gm.attendDay = 3;
    gm.lastAttendDay = "3/9/2026 9:59:00 PM";
    gm.tutorial = 11;
    gm.toturialEnd = true;
    PlayerData record;
    gm.CopyToRecord(record);
    return record;
}

// The save of GoldenRecord, as the game wrote it when the layout was settled: every member's
// name, order and number format is locked by these bytes.
const std::filesystem::path kGoldenFile =
    std::filesystem::path(ICEFISH_SOURCE_DIR) / "tests/data/golden.save";

TEST(SaveFile, AGameSavesTheGoldenFileByteForByte) {
    SaveCodec codec;
    const std::string written(codec.Encode(GoldenRecord()));
    // A member added on purpose changes the layout: ICEFISH_WRITE_GOLDEN=FILE writes it anew.
    if (const char* out = std::getenv("ICEFISH_WRITE_GOLDEN")) WriteFile(out, written);
    EXPECT_EQ(std::string(codec.json()), DecodedSave(kGoldenFile));  // a readable difference
    EXPECT_EQ(written, engine::ReadFile(kGoldenFile));
}

TEST(SaveFile, TheGoldenFileLoadsIntoTheGameAndBack) {
    const auto golden = engine::ReadFile(kGoldenFile);
    ASSERT_TRUE(golden);
    PlayerData read = GameManager::NewGameRecord();
    ASSERT_FALSE(SaveCodec::Decode(*golden, read));
    const PlayerData expected = GoldenRecord();
    EXPECT_EQ(read, expected);
    TestGame game;
    game.Frames(1);
    game.gm().ApplyRecord(read);
    PlayerData back;
    game.gm().CopyToRecord(back);
    EXPECT_EQ(back, expected);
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
  "unknownMember": {"ignored": [true]}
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
        // A file whose size reached the disk but not its bytes, as a power cut can leave it.
        Damage{"ZeroBytes", std::string(12604, '\0'), "zero bytes"},
        Damage{"ZeroBytesInBase64", Base64("{}").insert(2, 1, '\0'), "zero bytes"},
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
        Damage{"ZeroExperienceTarget", Base64(ValidJsonWith("userExpMax", "0")), "userExpMax"},
        // The reader called itself once a level: this overflowed the stack at every start.
        Damage{"DeepNesting", Base64(std::string(100000, '[')), "deeper than 3"},
        Damage{"OneLevelTooDeep", Base64(ValidJsonWith("fishDogamLevel", "[[[1]]]")),
               "deeper than 3"},
        Damage{"GoldPastTheLimit",
               Base64(ValidJsonWith("gold", "\"" + std::string(kMaxGoldDigits + 1, '9') + "\"")),
               "gold"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return param.param.name; });

TEST(SaveFile, TheSaveToolsRefuseADeeplyNestedFile) {
    testing::TempFolder folder;
    WriteFile(folder.path() / SaveStore::kFileName, Base64(std::string(100000, '[')));
    EXPECT_EQ(SaveCheck(folder.path()), 1);
    const auto nested = folder.path() / "nested.json";
    WriteFile(nested, std::string(100000, '['));
    EXPECT_EQ(SaveImport(folder.path() / "import", nested), 1);
}

TEST(SaveFile, ANegativeStockLoadsCountedFromItsBoxes) {
    TestGame game;
    const std::string json = SaveCodec::ToJson([&] {
        PlayerData record = GameManager::NewGameRecord();
        record.fish[9] = -3;   // two boxes hold 4 + 5 of them
        record.fish[10] = -2;  // no box holds any
        record.fish[11] = 6;
        for (const int box : {1, 7}) {
            record.boxFishSts[static_cast<std::size_t>(box)] = true;
            record.boxFishNum[static_cast<std::size_t>(box)] = 9;
        }
        record.boxFishCnt[1] = 4;
        record.boxFishCnt[7] = 5;
        record.boxFishSts[2] = false;  // a closed box does not count
        record.boxFishNum[2] = 10;
        record.boxFishCnt[2] = 8;
        return record;
    }());
    WriteFile(game.savePath(), Base64(json));
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.gm().fish[9], 9);
    EXPECT_EQ(game.gm().fish[10], 0);
    EXPECT_EQ(game.gm().fish[11], 6);
    EXPECT_EQ(game.scene().log.Count("negative stocks counted again"), 1);
    EXPECT_TRUE(game.scene().log.Contains("fish 9 was -3, now 9, fish 10 was -2, now 0"));
    EXPECT_TRUE(BadFiles(game.dataDir()).empty());
}

TEST(SaveFile, GoldMadeByPlayPastTheLongestLoadedStillLoads) {
    // A save of 4096 nines loaded, and one sale made it a digit longer than the loader took.
    TestGame game;
    const std::string nines(4096, '9');
    WriteFile(game.savePath(), Base64(ValidJsonWith("gold", "\"" + nines + "\"")));
    game.Restart();
    game.Frames(1);
    game.gm().gold += 1;  // a sale
    game.Frames(1);
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gm().gold, mpz_class(nines) + 1);
    EXPECT_TRUE(BadFiles(game.dataDir()).empty());
}

TEST(SaveFile, TheExtremesOfEveryKindSaveAndLoadAsTheSameRecord) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.dia = gm.ice = gm.rainbowFish = gm.userLevel = gm.userExpMax = INT_MAX;
    gm.emplRainboxPer.fill(INT_MIN);
    gm.emplDoublePer.fill(INT_MAX);
    gm.boxOpenPrice.fill(INT_MAX);
    gm.fish.fill(INT_MAX);
    gm.fishDogamLevel.assign(kMaxListLength, INT_MIN);
    gm.playTime = FLT_MAX;
    gm.curWeatherTime = -FLT_MAX;
    gm.rouletteTime = FLT_TRUE_MIN;
    gm.orderCoolTime = {-FLT_TRUE_MIN, FLT_MIN, -0.0f};
    gm.lastAttendDay.assign(kMaxText, 'x');
    gm.NowConnectTime.assign(kMaxText / 3, '\0');
    gm.NowConnectTime += std::string(kMaxText - gm.NowConnectTime.size(), '"');
    struct Gold {
        mpz_class amount;
        std::string saved;
    };
    const std::string most(kMaxGoldDigits, '9');
    for (const Gold& gold :
         {Gold{mpz_class(most), most}, Gold{-mpz_class(most), "-" + most},
          // beyond what the file holds: saved as the largest it does
          Gold{mpz_class(most) * 1000, most}, Gold{-mpz_class(most) - 1, "-" + most}}) {
        gm.gold = gold.amount;
        PlayerData written;
        gm.CopyToRecord(written);
        EXPECT_EQ(written.gold, gold.saved);
        SaveCodec codec;
        PlayerData read = GameManager::NewGameRecord();
        const auto problem = SaveCodec::Decode(codec.Encode(written), read);
        ASSERT_FALSE(problem) << *problem;
        EXPECT_TRUE(read == written);
    }
}

TEST(SaveFile, TimersBeyondWhatPlayReachesAreBroughtWithinOnLoadAndRunAgain) {
    struct Case {
        const char* member;
        const char* saved;
        const char* note;  // what the load says it did; empty: nothing to do
    };
    const Case cases[] = {
        // Stood still: a frame's step vanished in it.
        {"playTime", "-1e30", "playTime was -1e+30, now 0"},
        // Past the day's end it starts again, as in play.
        {"playTime", "1e30", "playTime was 1e+30, now 0"},
        // The weather never changed.
        {"curWeatherTime", "3e38", "curWeatherTime was 3e+38, now 300"},
        {"adsGuestCoolTime", "-7", "adsGuestCoolTime was -7, now 0"},
        {"rouletteTime", "1e20", "rouletteTime was 1e+20, now 3600"},
        {"rouletteTime", "-5000", ""},  // time away reaches below zero
        {"orderCoolTime", "[3.4e38, -1e30, 2.5]",
         "orderCoolTime was 3.4e+38, now 600, orderCoolTime was -1e+30, now 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.saved);
        TestGame game;
        WriteFile(game.savePath(), Base64(ValidJsonWith(c.member, c.saved)));
        game.Frames(1);
        const std::string said = "save: timers brought within what play reaches: ";
        if (*c.note != '\0') {
            EXPECT_TRUE(game.scene().log.Contains(said + c.note));
        } else {
            EXPECT_FALSE(game.scene().log.Contains(said));
        }
        EXPECT_TRUE(BadFiles(game.dataDir()).empty());
    }
    // The weather that stood still runs again.
    TestGame game;
    WriteFile(game.savePath(), Base64(ValidJsonWith("curWeatherTime", "3e38")));
    game.Seconds(2.0f);
    EXPECT_LT(game.gm().curWeatherTime, 299.0f);
}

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

TEST(SaveFile, ADeletedFileIsWrittenAgainWithinASecond) {
    TestGame game;
    game.Frames(1);
    std::filesystem::remove(game.savePath());
    game.Seconds(1.0f);
    EXPECT_TRUE(std::filesystem::exists(game.savePath()));
}

TEST(SaveFile, ANameTakenByAFifoIsNeverWrittenOverAndTheSaveComesBackWhenItGoes) {
    TestGame game;
    game.Frames(1);
    // Someone else's FIFO where the save goes: renaming over it would destroy it.
    std::filesystem::remove(game.savePath());
    ASSERT_EQ(::mkfifo(game.savePath().c_str(), 0644), 0);
    game.gm().dia = 77;
    game.Frames(5);
    EXPECT_EQ(std::filesystem::status(game.savePath()).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(game.scene().log.Count("could not be written"), 1);
    EXPECT_TRUE(game.scene().log.Contains("its name holds a FIFO, not a regular file"));
    std::filesystem::remove(game.savePath());
    game.Frames(1);
    EXPECT_TRUE(game.scene().log.Contains("written again"));
    EXPECT_NE(DecodedSave(game.savePath()).find("\"dia\": 77"), std::string::npos);
}

// Without threads (the browser) the flushes go to the platform's function, which hears of every
// write, however soon after the last (it paces its own copies); a failed write asks none.
TEST(SaveFile, APlatformFlusherTakesTheFlushesOfStoresMadeAfterIt) {
    int flushes = 0;
    SaveStore::SetPlatformFlusher([&flushes] { ++flushes; });
    testing::TempFolder folder;
    {
        SaveStore store(folder.path(), {});
        const PlayerData record = GameManager::NewGameRecord();
        ASSERT_TRUE(store.Save(record));
        ASSERT_TRUE(store.Save(record));
        EXPECT_EQ(flushes, 2);
        store.writeError = ENOSPC;
        EXPECT_FALSE(store.Save(record));
        EXPECT_EQ(flushes, 2);
    }
    SaveStore::SetPlatformFlusher({});
    SaveStore native(folder.path(), {});
    ASSERT_TRUE(native.Save(GameManager::NewGameRecord()));
    EXPECT_EQ(flushes, 2);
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

}  // namespace
}  // namespace icefish

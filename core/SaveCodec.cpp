#include "core/SaveCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <sodium.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace icefish {
namespace {

constexpr int kAny = INT_MAX;
constexpr int kAnyBelow = INT_MIN;
constexpr int kMaxLevel = 50;
constexpr int kPileSlots = 30;
constexpr std::size_t kMaxText = 4096;        // longest string member we read
constexpr std::size_t kMaxGoldDigits = 4096;  // far beyond any amount a game reaches
constexpr std::size_t kMaxListLength = 4096;

// The members of the file, in the file's order, with the range each value must lie in.
// Writing and reading both walk this one list, so the two cannot drift apart.
template <class Record, class Visitor>
void VisitRecord(Record& r, Visitor& v) {
    v.Bool("playStep1", r.playStep1);
    v.Bool("playStep2", r.playStep2);
    v.Bool("playStep3", r.playStep3);
    v.Bool("playStep4", r.playStep4);
    v.Float("playTime", r.playTime);
    v.Ints("emplLevel", r.emplLevel, 0, kMaxLevel);
    v.Ints("emplBaitCnt", r.emplBaitCnt, 0, kAny);
    v.Ints("emplRainboxPer", r.emplRainboxPer, kAnyBelow, kAny);
    v.Ints("emplDoublePer", r.emplDoublePer, kAnyBelow, kAny);
    v.Ints("holeSts", r.holeSts, 0, 2);
    v.Int("holeOpenCnt", r.holeOpenCnt, 1, 10);
    v.Ints("holeGetFishCnt1", r.holeGetFishCnt1, 0, kPileSlots);
    v.Ints("holeGetFishCnt2", r.holeGetFishCnt2, 0, kPileSlots);
    v.Ints("holeGetFishCnt3", r.holeGetFishCnt3, 0, kPileSlots);
    v.Ints("holeGetFishCnt4", r.holeGetFishCnt4, 0, kPileSlots);
    v.Ints("holeGetFishCnt5", r.holeGetFishCnt5, 0, kPileSlots);
    v.Ints("holeGetFishCnt6", r.holeGetFishCnt6, 0, kPileSlots);
    v.Ints("holeGetFishCnt7", r.holeGetFishCnt7, 0, kPileSlots);
    v.Ints("holeGetFishCnt8", r.holeGetFishCnt8, 0, kPileSlots);
    v.Ints("holeGetFishCnt9", r.holeGetFishCnt9, 0, kPileSlots);
    v.Ints("holeGetFishCnt10", r.holeGetFishCnt10, 0, kPileSlots);
    v.Ints("holeFishCnt", r.holeFishCnt, 0, kPileSlots);
    v.Ints("holeEmpl", r.holeEmpl, 0, 17);
    v.Int("fishingRainbowLevel", r.fishingRainbowLevel, 0, kMaxLevel);
    v.Int("fishingBaitLevel", r.fishingBaitLevel, 0, kMaxLevel);
    v.Int("fishingDoubleLevel", r.fishingDoubleLevel, 0, kMaxLevel);
    v.Ints("boxFishNum", r.boxFishNum, 0, 23);
    v.Ints("boxFishCnt", r.boxFishCnt, 0, kAny);
    v.Bools("boxFishSts", r.boxFishSts);
    v.Ints("boxOpenPrice", r.boxOpenPrice, 0, kAny);
    v.Int("boxFishMaxCnt", r.boxFishMaxCnt, 0, kAny);
    v.Int("boxUpgradePrice", r.boxUpgradePrice, 0, kAny);
    v.Bool("boxOpenAdsSts", r.boxOpenAdsSts);
    v.Ints("guestWantFishNum1", r.guestWantFishNum1, 0, 23);
    v.Ints("guestWantFishNum2", r.guestWantFishNum2, 0, 23);
    v.Ints("guestWantFishCnt1", r.guestWantFishCnt1, 0, kAny);
    v.Ints("guestWantFishCnt2", r.guestWantFishCnt2, 0, kAny);
    v.Ints("ranGuest", r.ranGuest, 0, 7);
    v.Ints("orderGuestNum", r.orderGuestNum, 0, 7);
    v.Ints("orderSts", r.orderSts, 0, 3);
    v.Floats("orderCoolTime", r.orderCoolTime);
    v.Gold("gold", r.gold);
    v.Int("dia", r.dia, 0, kAny);
    v.Int("ice", r.ice, 0, kAny);
    v.Int("rainbowFish", r.rainbowFish, 0, kAny);
    v.Ints("fish", r.fish, 0, kAny);
    v.Bools("getFish", r.getFish);
    v.Ints("sellFishDogamCnt", r.sellFishDogamCnt, 0, kAny);
    v.Ints("sellFishDogamLevel", r.sellFishDogamLevel, 0, kAny);
    v.IntList("fishDogamLevel", r.fishDogamLevel);
    v.Bools("fishGetSts", r.fishGetSts);
    v.Float("adsGuestCoolTime", r.adsGuestCoolTime);
    v.Bool("adsGuestOn", r.adsGuestOn);
    v.Bool("adsGuestSpwn", r.adsGuestSpwn);
    v.Int("curWeatherNum", r.curWeatherNum, 0, 4);
    v.Int("nextWeatherNum1", r.nextWeatherNum1, 0, 4);
    v.Int("nextWeatherNum2", r.nextWeatherNum2, 0, 4);
    v.Int("nextWeatherNum3", r.nextWeatherNum3, 0, 4);
    v.Float("curWeatherTime", r.curWeatherTime);
    v.Int("userLevel", r.userLevel, 0, kAny);
    v.Int("userExp", r.userExp, 0, kAny);
    v.Int("userExpMax", r.userExpMax, 1, kAny);
    v.Int("userExpPer", r.userExpPer, 0, kAny);
    v.Float("rouletteTime", r.rouletteTime);
    v.Int("rouletteAdsCnt", r.rouletteAdsCnt, 0, kAny);
    v.Int("rouletteGetCnt", r.rouletteGetCnt, 0, kAny);
    v.String("NowConnectTime", r.NowConnectTime);
    v.Ints("AttendSts", r.AttendSts, 0, 3);
    v.Int("attendDay", r.attendDay, 0, 6);
    v.String("lastAttendDay", r.lastAttendDay);
    v.Int("tutorial", r.tutorial, 0, 11);
    v.Bool("toturialEnd", r.toturialEnd);
}

template <class Writer>
class RecordWriter {
public:
    explicit RecordWriter(Writer& writer) : w_(writer) {}

    void Bool(const char* name, bool value) {
        w_.Key(name);
        w_.Bool(value);
    }
    void Int(const char* name, int value, int, int) {
        w_.Key(name);
        w_.Int(value);
    }
    void Float(const char* name, float value) {
        w_.Key(name);
        WriteFloat(value);
    }
    template <std::size_t N>
    void Ints(const char* name, const std::array<int, N>& values, int, int) {
        w_.Key(name);
        w_.StartArray();
        for (int value : values) w_.Int(value);
        w_.EndArray();
    }
    void IntList(const char* name, const std::vector<int>& values) {
        w_.Key(name);
        w_.StartArray();
        for (int value : values) w_.Int(value);
        w_.EndArray();
    }
    template <std::size_t N>
    void Bools(const char* name, const std::array<bool, N>& values) {
        w_.Key(name);
        w_.StartArray();
        for (bool value : values) w_.Bool(value);
        w_.EndArray();
    }
    template <std::size_t N>
    void Floats(const char* name, const std::array<float, N>& values) {
        w_.Key(name);
        w_.StartArray();
        for (float value : values) WriteFloat(value);
        w_.EndArray();
    }
    void String(const char* name, const std::string& value) {
        w_.Key(name);
        w_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    void Gold(const char* name, const std::string& value) { String(name, value); }

private:
    // The shortest text that reads back as the same single-precision value. A value that is
    // not finite cannot be written as JSON, so it is saved as 0 rather than spoil the file.
    void WriteFloat(float value) {
        if (!std::isfinite(value)) value = 0.0f;
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        w_.RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
    }

    Writer& w_;
};

class RecordReader {
public:
    explicit RecordReader(const rapidjson::Value& root) : root_(root) {}

    std::optional<std::string> error;

    void Bool(const char* name, bool& out) {
        if (const auto* value = Member(name)) {
            if (!value->IsBool()) return Fail(name, "is not true or false");
            out = value->GetBool();
        }
    }
    void Int(const char* name, int& out, int lo, int hi) {
        if (const auto* value = Member(name)) ReadInt(name, *value, out, lo, hi);
    }
    void Float(const char* name, float& out) {
        if (const auto* value = Member(name)) ReadFloat(name, *value, out);
    }
    template <std::size_t N>
    void Ints(const char* name, std::array<int, N>& out, int lo, int hi) {
        const auto* value = List(name, N);
        if (value == nullptr) return;
        std::array<int, N> read{};
        for (std::size_t i = 0; i < N && !error; ++i) {
            ReadInt(name, (*value)[static_cast<rapidjson::SizeType>(i)], read[i], lo, hi);
        }
        if (!error) out = read;
    }
    void IntList(const char* name, std::vector<int>& out) {
        const auto* value = Member(name);
        if (value == nullptr) return;
        if (!value->IsArray()) return Fail(name, "is not a list");
        if (value->Size() > kMaxListLength) return Fail(name, "is too long");
        std::vector<int> read(value->Size());
        for (rapidjson::SizeType i = 0; i < value->Size() && !error; ++i) {
            ReadInt(name, (*value)[i], read[i], kAnyBelow, kAny);
        }
        if (!error) out = std::move(read);
    }
    template <std::size_t N>
    void Bools(const char* name, std::array<bool, N>& out) {
        const auto* value = List(name, N);
        if (value == nullptr) return;
        std::array<bool, N> read{};
        for (std::size_t i = 0; i < N; ++i) {
            const auto& item = (*value)[static_cast<rapidjson::SizeType>(i)];
            if (!item.IsBool()) return Fail(name, "holds a value that is not true or false");
            read[i] = item.GetBool();
        }
        out = read;
    }
    template <std::size_t N>
    void Floats(const char* name, std::array<float, N>& out) {
        const auto* value = List(name, N);
        if (value == nullptr) return;
        std::array<float, N> read{};
        for (std::size_t i = 0; i < N && !error; ++i) {
            ReadFloat(name, (*value)[static_cast<rapidjson::SizeType>(i)], read[i]);
        }
        if (!error) out = read;
    }
    void String(const char* name, std::string& out) {
        if (const auto* value = Member(name)) {
            if (!value->IsString()) return Fail(name, "is not text");
            if (value->GetStringLength() > kMaxText) return Fail(name, "is too long");
            out.assign(value->GetString(), value->GetStringLength());
        }
    }
    void Gold(const char* name, std::string& out) {
        const auto* value = Member(name);
        if (value == nullptr) return;
        if (!value->IsString()) return Fail(name, "is not text");
        const std::string_view text(value->GetString(), value->GetStringLength());
        const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
        if (digits.empty() || digits.size() > kMaxGoldDigits ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return Fail(name, "is not a whole decimal number");
        }
        out.assign(text);
    }

private:
    const rapidjson::Value* Member(const char* name) {
        if (error) return nullptr;
        const auto found = root_.FindMember(name);
        return found == root_.MemberEnd() ? nullptr : &found->value;
    }
    const rapidjson::Value* List(const char* name, std::size_t length) {
        const auto* value = Member(name);
        if (value == nullptr) return nullptr;
        if (!value->IsArray()) {
            Fail(name, "is not a list");
            return nullptr;
        }
        if (value->Size() != length) {
            Fail(name, "has " + std::to_string(value->Size()) + " entries instead of " +
                           std::to_string(length));
            return nullptr;
        }
        return value;
    }
    void ReadInt(const char* name, const rapidjson::Value& value, int& out, int lo, int hi) {
        // A whole number written with a fraction part (5.0) is still a whole number.
        long long whole = 0;
        if (value.IsInt64()) {
            whole = value.GetInt64();
        } else if (value.IsDouble() && std::trunc(value.GetDouble()) == value.GetDouble() &&
                   std::abs(value.GetDouble()) < 1e18) {
            whole = static_cast<long long>(value.GetDouble());
        } else {
            return Fail(name, "holds a value that is not a whole number");
        }
        if (whole < lo || whole > hi) {
            return Fail(name, "holds " + std::to_string(whole) + ", outside " + std::to_string(lo) +
                                  ".." + std::to_string(hi));
        }
        out = static_cast<int>(whole);
    }
    void ReadFloat(const char* name, const rapidjson::Value& value, float& out) {
        if (!value.IsNumber()) return Fail(name, "holds a value that is not a number");
        const double number = value.GetDouble();
        // Up to half a step past the largest float still reads as the largest float, which is
        // how its shortest text (3.4028235e38) comes back.
        constexpr double kBeyondFloat = 0x1.ffffffp+127;
        if (!std::isfinite(number) || std::abs(number) >= kBeyondFloat) {
            return Fail(name, "holds a number out of range");
        }
        out = static_cast<float>(number);
    }
    void Fail(const char* name, const std::string& why) {
        if (!error) error = std::string("member \"") + name + "\" " + why;
    }

    const rapidjson::Value& root_;
};

// Rules that tie members together and that the game's indexing relies on.
std::optional<std::string> CheckConsistency(const PlayerData& r) {
    for (int hole = 0; hole < 10; ++hole) {
        const auto& kinds = r.HoleGetFishCnt(hole);
        const int pile = std::accumulate(kinds.begin() + 1, kinds.end(), 0);
        const auto h = static_cast<std::size_t>(hole);
        if (kinds[0] != 0 || pile != r.holeFishCnt[h]) {
            return "the fish counted by kind at hole " + std::to_string(hole) +
                   " do not add up to its pile of " + std::to_string(r.holeFishCnt[h]);
        }
        if (r.holeEmpl[h] == 0 && pile != 0) {
            return "hole " + std::to_string(hole) + " has fish but no employee";
        }
    }
    return std::nullopt;
}

// Standard Base64 with padding, into `out` of 4 * ceil(size / 3) chars. The save is no secret,
// and the crypto library's constant-time encoder took most of the time of an encoding.
void EncodeBase64(const unsigned char* in, std::size_t size, char* out) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) |
                                    std::uint32_t{in[i + 2]};
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const std::uint32_t group =
            (std::uint32_t{in[i]} << 16) | (two ? std::uint32_t{in[i + 1]} << 8 : 0);
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = two ? kAlphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
}

}  // namespace

SaveCodec::SaveCodec() : writer_(json_) {
    writer_.SetIndent(' ', 4);
}

std::string_view SaveCodec::Encode(const PlayerData& record) {
    json_.Clear();
    writer_.Reset(json_);
    writer_.StartObject();
    RecordWriter<decltype(writer_)> visitor(writer_);
    VisitRecord(record, visitor);
    writer_.EndObject();

    base64Size_ = (json_.GetSize() + 2) / 3 * 4;
    if (base64_.size() < base64Size_) base64_.resize(base64Size_);
    EncodeBase64(reinterpret_cast<const unsigned char*>(json_.GetString()), json_.GetSize(),
                 base64_.data());
    return {base64_.data(), base64Size_};
}

namespace {

// Where a number of the JSON text runs longer than any the game writes, if one does. The
// full-precision number reader of our JSON library reads past its buffer on some very long
// numbers with large exponents, so those never reach it.
std::optional<std::size_t> OverlongNumber(std::string_view json) {
    constexpr std::size_t kLongest = 40;
    bool inString = false;
    std::size_t run = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            run = 0;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' ||
                   c == 'E') {
            if (++run > kLongest) return i;
        } else {
            run = 0;
        }
    }
    return std::nullopt;
}

// Builds the document as the JSON library would, but reads the numbers with the standard
// library: the library's full-precision reader indexes past its tables on some numbers (17
// digits and an exponent below -324), and its plain reader may be off in the last digit.
class ExactNumbers {
public:
    using Ch = char;
    explicit ExactNumbers(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        const bool whole =
            std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (whole) {
            std::int64_t value = 0;
            const auto [at, error] = std::from_chars(text, end, value);
            if (error == std::errc() && at == end) return document_.Int64(value);
        }
        double value = 0.0;
        const auto [at, error] = std::from_chars(text, end, value);
        // A number too large or too small for a double is out of any range the save has.
        if (error != std::errc() || at != end) value = HUGE_VAL;
        return document_.Double(value);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool StartObject() { return document_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType members) { return document_.EndObject(members); }
    bool StartArray() { return document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return document_.EndArray(elements); }

private:
    rapidjson::Document& document_;
};

// Parses into the document it is handed, through ExactNumbers.
struct ExactParse {
    std::string_view json;
    rapidjson::ParseResult* result;

    bool operator()(rapidjson::Document& document) const {
        ExactNumbers handler(document);
        rapidjson::MemoryStream memory(json.data(), json.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
        rapidjson::Reader reader;
        *result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag |
                               rapidjson::kParseValidateEncodingFlag>(input, handler);
        return !result->IsError();
    }
};

}  // namespace

std::optional<std::string> SaveCodec::Decode(std::string_view fileText, PlayerData& record) {
    std::string bytes(fileText.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                          fileText.data(), fileText.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != fileText.data() + fileText.size()) {
        return std::string("the file is not Base64 text");
    }
    bytes.resize(length);
    return DecodeJson(bytes, record);
}

std::optional<std::string> SaveCodec::DecodeJson(std::string_view json, PlayerData& record) {
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);  // a byte-order mark
    if (const auto at = OverlongNumber(json)) {
        return "the text has a number too long for a save (at byte " + std::to_string(*at) + ")";
    }
    rapidjson::Document document;
    rapidjson::ParseResult parsed;
    ExactParse parse{json, &parsed};
    document.Populate(parse);
    if (parsed.IsError()) {
        return std::string("the text is not valid JSON: ") +
               rapidjson::GetParseError_En(parsed.Code()) + " (at byte " +
               std::to_string(parsed.Offset()) + ")";
    }
    if (!document.IsObject()) return std::string("the JSON text is not an object");

    PlayerData candidate = record;
    RecordReader reader(document);
    VisitRecord(candidate, reader);
    if (reader.error) return reader.error;
    if (auto inconsistent = CheckConsistency(candidate)) return inconsistent;
    record = std::move(candidate);
    return std::nullopt;
}

std::string SaveCodec::ToJson(const PlayerData& record) {
    SaveCodec codec;
    codec.Encode(record);
    return std::string(codec.json());
}

}  // namespace icefish

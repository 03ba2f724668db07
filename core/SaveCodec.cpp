/*
 * Writes the game record as JSON wrapped in Base64, and reads it back. VisitRecord drives both
 * directions from a single member list: RecordWriter emits each member it is handed, and
 * RecordReader looks the same member up by name in the parsed document. Reading runs in stages,
 * each able to end it with a reason: Base64, the JSON parse through ExactNumbers, the checks on
 * single members, then CheckConsistency. The stages fill a copy, which replaces the caller's
 * record after the last one has passed. Encoding works in buffers that the SaveCodec object keeps
 * between calls, while decoding is static and touches none of them.
 */
#include "core/SaveCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <sodium.h>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <fmt/format.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "core/GameLimits.h"

namespace icefish {
namespace {

// The outer object is level 1 and a list in it level 2. A member holding a list of lists reaches
// level 3 and still parses; one more level stops the parse.
constexpr int kMaxDepth = 3;  // the record's lists sit in its object; other devices add no more

// The libc++ of the browser build has no floating-point to_chars or from_chars: there, fmt
// writes the same shortest text and strtod (whose C library reads '.' in any locale) reads it.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
char* ShortestText(char* first, std::size_t size, float value) {
    // The result points just past the last character. No terminating zero is written, so callers
    // must work with the length.
    return fmt::format_to_n(first, size, "{}", value).out;
}
// Both versions share one contract: true when the whole range was read as a number that fits a
// double, false on leftover characters or a range error.
bool ReadDouble(const char* first, const char* last, double& value) {
    const std::string text(first, last);  // strtod needs the end marked
    char* end = nullptr;
    // strtod does not clear errno on success, so an ERANGE left by an earlier call would make a
    // good number look out of range.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno != ERANGE && end == text.c_str() + text.size();
}
#else
char* ShortestText(char* first, std::size_t size, float value) {
    return std::to_chars(first, first + size, value).ptr;
}
bool ReadDouble(const char* first, const char* last, double& value) {
    const auto [at, error] = std::from_chars(first, last, value);
    // Without the second test, text with a valid start, such as "12x", would pass as 12.
    return error == std::errc() && at == last;
}
#endif

// Walks the members of the file in the file's order: writing and reading both go through it.
template <class Record, class Visitor>
void VisitRecord(Record& r, Visitor& v) {
// An entry foo of kind Int becomes v.Int("foo", r.foo, SaveLimits{length, range}). The member's
// name is thus also its JSON key: renaming it makes existing files count as lacking that member.
// newGame plays no part here.
#define ICEFISH_VISIT_MEMBER(name, kind, length, range, newGame) \
    v.kind(#name, r.name, SaveLimits{length, range});
    ICEFISH_SAVE_MEMBERS(ICEFISH_VISIT_MEMBER)
#undef ICEFISH_VISIT_MEMBER
}

// Its methods match those of RecordReader in name and argument order, because VisitRecord calls
// either through the same macro. Writing does not look at the limits; they are enforced on
// reading.
template <class Writer>
class RecordWriter {
public:
    explicit RecordWriter(Writer& writer) : w_(writer) {}

    void Bool(const char* name, bool value, const SaveLimits&) {
        w_.Key(name);
        w_.Bool(value);
    }
    void Int(const char* name, int value, const SaveLimits&) {
        w_.Key(name);
        w_.Int(value);
    }
    void Float(const char* name, float value, const SaveLimits&) {
        w_.Key(name);
        WriteFloat(value);
    }
    template <std::size_t N>
    void Ints(const char* name, const std::array<int, N>& values, const SaveLimits&) {
        w_.Key(name);
        w_.StartArray();
        for (int value : values) w_.Int(value);
        w_.EndArray();
    }
    // The list is written at its current length, whereas the array kinds have a length fixed by
    // their type.
    void IntList(const char* name, const std::vector<int>& values, const SaveLimits&) {
        w_.Key(name);
        w_.StartArray();
        for (int value : values) w_.Int(value);
        w_.EndArray();
    }
    template <std::size_t N>
    void Bools(const char* name, const std::array<bool, N>& values, const SaveLimits&) {
        w_.Key(name);
        w_.StartArray();
        for (bool value : values) w_.Bool(value);
        w_.EndArray();
    }
    template <std::size_t N>
    void Floats(const char* name, const std::array<float, N>& values, const SaveLimits&) {
        w_.Key(name);
        w_.StartArray();
        for (float value : values) WriteFloat(value);
        w_.EndArray();
    }
    void Text(const char* name, const std::string& value, const SaveLimits&) {
        w_.Key(name);
        // The length is passed along, so a zero byte within the text does not cut it short.
        w_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    // Goes out as a JSON string rather than a number, so the digits survive exactly however many
    // there are.
    void Gold(const char* name, const std::string& value, const SaveLimits& limits) {
        Text(name, value, limits);
    }

private:
    // The shortest text that reads back as the same single-precision value. A value that is
    // not finite cannot be written as JSON, so it is saved as 0 rather than spoil the file.
    void WriteFloat(float value) {
        if (!std::isfinite(value)) value = 0.0f;
        // In scientific form a float needs at most nine digits, a sign, a point and an exponent
        // such as e-45, about 15 characters, so 32 leave room.
        char text[32];
        const char* end = ShortestText(text, sizeof text, value);
        // The writer's own number output would widen the value to double and print 0.1f as
        // 0.10000000149011612; the raw text keeps it at 0.1.
        w_.RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
    }

    Writer& w_;
};

// A member the document lacks leaves its target unchanged, and members of the document that the
// walk does not ask for are ignored. Lists are read into a local first, so a bad entry halfway
// never leaves a target partly overwritten.
class RecordReader {
public:
    explicit RecordReader(const rapidjson::Value& root) : root_(root) {}

    // Holds the first failure. Once it is set, Member finds nothing any more, so the rest of the
    // walk passes without effect.
    std::optional<std::string> error;

    void Bool(const char* name, bool& out, const SaveLimits&) {
        if (const auto* value = Member(name)) {
            if (!value->IsBool()) return Fail(name, "is not true or false");
            out = value->GetBool();
        }
    }
    void Int(const char* name, int& out, const SaveLimits& limits) {
        if (const auto* value = Member(name)) ReadInt(name, *value, out, limits.range);
    }
    // The range in the limits is not applied to floats; the value just has to be a number that a
    // float can hold.
    void Float(const char* name, float& out, const SaveLimits&) {
        if (const auto* value = Member(name)) ReadFloat(name, *value, out);
    }
    template <std::size_t N>
    void Ints(const char* name, std::array<int, N>& out, const SaveLimits& limits) {
        const auto* value = List(name, N);
        if (value == nullptr) return;
        std::array<int, N> read{};
        for (std::size_t i = 0; i < N && !error; ++i) {
            ReadInt(name, (*value)[static_cast<rapidjson::SizeType>(i)], read[i], limits.range);
        }
        if (!error) out = read;
    }
    // Here limits.length is a maximum, not an exact length: an empty list is accepted and empties
    // the target.
    void IntList(const char* name, std::vector<int>& out, const SaveLimits& limits) {
        const auto* value = Member(name);
        if (value == nullptr) return;
        if (!value->IsArray()) return Fail(name, "is not a list");
        // Checked before the vector is made, so the file cannot dictate how much is allocated.
        if (value->Size() > limits.length) return Fail(name, "is too long");
        std::vector<int> read(value->Size());
        for (rapidjson::SizeType i = 0; i < value->Size() && !error; ++i) {
            ReadInt(name, (*value)[i], read[i], limits.range);
        }
        if (!error) out = std::move(read);
    }
    template <std::size_t N>
    void Bools(const char* name, std::array<bool, N>& out, const SaveLimits&) {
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
    void Floats(const char* name, std::array<float, N>& out, const SaveLimits&) {
        const auto* value = List(name, N);
        if (value == nullptr) return;
        std::array<float, N> read{};
        for (std::size_t i = 0; i < N && !error; ++i) {
            ReadFloat(name, (*value)[static_cast<rapidjson::SizeType>(i)], read[i]);
        }
        if (!error) out = read;
    }
    void Text(const char* name, std::string& out, const SaveLimits& limits) {
        if (const auto* value = Member(name)) {
            if (!value->IsString()) return Fail(name, "is not text");
            // The length counts UTF-8 bytes, not characters, so a two-byte letter uses up two of
            // the limit.
            if (value->GetStringLength() > limits.length) return Fail(name, "is too long");
            out.assign(value->GetString(), value->GetStringLength());
        }
    }
    void Gold(const char* name, std::string& out, const SaveLimits& limits) {
        const auto* value = Member(name);
        if (value == nullptr) return;
        if (!value->IsString()) return Fail(name, "is not text");
        const std::string_view text(value->GetString(), value->GetStringLength());
        // The sign does not count towards the limit: with a length of 3, "-999" passes and "1000"
        // does not. A lone "-" fails as it leaves no digits, and so does "+5".
        const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
        if (digits.empty() || digits.size() > limits.length ||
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
    // Null means either that the member is missing or that it was refused. Callers need not tell
    // the two apart, since a refusal is already in `error`.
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
    void ReadInt(const char* name, const rapidjson::Value& value, int& out, SaveRange range) {
        // A whole number written with a fraction part (5.0) is still a whole number.
        long long whole = 0;
        // Besides 5.0, a number such as 1e3 arrives as a double and is taken as 1000. The 1e18
        // bound keeps the cast within long long, where a larger double would be undefined; it also
        // turns away the HUGE_VAL that ExactNumbers stores for unreadable sizes.
        if (value.IsInt64()) {
            whole = value.GetInt64();
        } else if (value.IsDouble() && std::trunc(value.GetDouble()) == value.GetDouble() &&
                   std::abs(value.GetDouble()) < 1e18) {
            whole = static_cast<long long>(value.GetDouble());
        } else {
            return Fail(name, "holds a value that is not a whole number");
        }
        // Compared while still a long long: narrowed first, 4294967296 could wrap to 0 and slip
        // into the range.
        if (whole < range.lo || whole > range.hi) {
            return Fail(name, "holds " + std::to_string(whole) + ", outside " +
                                  std::to_string(range.lo) + ".." + std::to_string(range.hi));
        }
        out = static_cast<int>(whole);
    }
    void ReadFloat(const char* name, const rapidjson::Value& value, float& out) {
        if (!value.IsNumber()) return Fail(name, "holds a value that is not a number");
        const double number = value.GetDouble();
        // Up to half a step past the largest float still reads as the largest float, which is
        // how its shortest text (3.4028235e38) comes back.
        constexpr double kBeyondFloat = 0x1.ffffffp+127;
        // The bound itself lies midway between the largest float and 2^128 and would round to
        // infinity, hence >= and not >.
        if (!std::isfinite(number) || std::abs(number) >= kBeyondFloat) {
            return Fail(name, "holds a number out of range");
        }
        out = static_cast<float>(number);
    }
    // Later failures do not replace the first, so the message names the member where reading went
    // wrong.
    void Fail(const char* name, const std::string& why) {
        if (!error) error = std::string("member \"") + name + "\" " + why;
    }

    // Not owned: the document must outlive the reader.
    const rapidjson::Value& root_;
};

// Rules that tie members together and that the game's indexing relies on.
std::optional<std::string> CheckConsistency(const PlayerData& r) {
    // Runs after the members have passed their own checks, on the merged record.
    for (int hole = 0; hole < 10; ++hole) {
        const auto& kinds = r.HoleGetFishCnt(hole);
        const int pile = std::accumulate(kinds.begin() + 1, kinds.end(), 0);
        const auto h = static_cast<std::size_t>(hole);
        // Slot 0 must be empty and the other slots must sum to the pile: counts of 0, 2, 3 and
        // zeros after that need a pile of 5. An employee at a hole without fish is fine; fish
        // without an employee are not.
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
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5,
    // 46, which is "TWFu".
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) |
                                    std::uint32_t{in[i + 2]};
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    // One or two bytes are left over. The missing ones count as zero bits and '=' fills the group
    // to four characters: "Ma" gives "TWE=" and "M" gives "TQ==".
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

// The writer is bound to json_, so json_ must stay declared before it in the class. The indent is
// set once, as Reset leaves it alone.
SaveCodec::SaveCodec() : writer_(json_) {
    writer_.SetIndent(' ', 4);
}

std::string_view SaveCodec::Encode(const PlayerData& record) {
    json_.Clear();
    // A writer that has finished one root value does not accept another until it is reset.
    writer_.Reset(json_);
    writer_.StartObject();
    RecordWriter<decltype(writer_)> visitor(writer_);
    VisitRecord(record, visitor);
    writer_.EndObject();

    // Rounds up to whole groups of three bytes: 4 bytes give 6 / 3 * 4 = 8 characters.
    base64Size_ = (json_.GetSize() + 2) / 3 * 4;
    // The buffer grows but never shrinks, so after a shorter record old characters remain past
    // base64Size_. The view returned below must therefore use that size, not the vector's.
    if (base64_.size() < base64Size_) base64_.resize(base64Size_);
    EncodeBase64(reinterpret_cast<const unsigned char*>(json_.GetString()), json_.GetSize(),
                 base64_.data());
    return {base64_.data(), base64Size_};
}

namespace {

// Builds the document as the JSON library would, but reads the numbers with the standard
// library: the library's full-precision reader indexes past its tables on some numbers (17
// digits and an exponent below -324), and its plain reader may be off in the last digit.
// It also stops at a number longer than any the game writes, and at lists or objects nested
// deeper than a save's, before the library's reader, which calls itself for each level, runs
// out of stack.
class ExactNumbers {
public:
    using Ch = char;
    static constexpr rapidjson::SizeType kLongestNumber = 40;

    explicit ExactNumbers(rapidjson::Document& document) : document_(document) {}

    // Both flags record why the handler stopped the parse, because the library reports just that
    // it was terminated.
    bool tooDeep = false;
    bool tooLong = false;

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    // The reader delivers numbers as text to RawNumber; these typed methods complete the interface
    // its template compiles against.
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    // Returning false makes the reader stop at once. The text is converted within the call, so
    // nothing points into the reader's buffer afterwards.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        tooLong = length > kLongestNumber;
        if (tooLong) return false;
        const char* end = text + length;
        const bool whole =
            std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (whole) {
            std::int64_t value = 0;
            const auto [at, error] = std::from_chars(text, end, value);
            // A whole number too big for 64 bits, such as 9223372036854775808, falls through and
            // is kept as a double: a float member can take it, while ReadInt refuses it.
            if (error == std::errc() && at == end) return document_.Int64(value);
        }
        double value = 0.0;
        // A number too large or too small for a double is out of any range the save has.
        if (!ReadDouble(text, end, value)) value = HUGE_VAL;
        return document_.Double(value);
    }
    // `copy` must be passed on unchanged, as it tells the document whether the characters are
    // temporary and need copying.
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool StartObject() { return Enter() && document_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType members) {
        // Undoes the step made by Enter, so lists side by side do not add up; depth_ counts the
        // ones open now.
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return Enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    // Called before the document hears of the new level, so a level too deep is never added to it.
    bool Enter() {
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }

    rapidjson::Document& document_;
    int depth_ = 0;
};

// Parses into the document it is handed, through ExactNumbers.
struct ExactParse {
    // A view, so the text must stay alive until Populate returns.
    std::string_view json;
    rapidjson::ParseResult result;
    bool tooDeep = false;
    bool tooLong = false;

    // Called by Document::Populate, which takes over the built value on true and leaves the
    // document null on false.
    bool operator()(rapidjson::Document& document) {
        ExactNumbers handler(document);
        rapidjson::MemoryStream memory(json.data(), json.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
        rapidjson::Reader reader;
        // The first flag routes numbers to RawNumber; the second turns malformed UTF-8 into a
        // parse error instead of letting it into the record's strings.
        result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseValidateEncodingFlag>(input, handler);
        tooDeep = handler.tooDeep;
        tooLong = handler.tooLong;
        return !result.IsError();
    }
};

}  // namespace

std::optional<std::string> SaveCodec::Decode(std::string_view fileText, PlayerData& record) {
    // The crypto library's decoder skips zero bytes as it skips line breaks, so a file of them
    // (what a write that never reached the disk can leave) would read as an empty text.
    if (fileText.find('\0') != std::string_view::npos) {
        return std::string("the file holds zero bytes, not Base64 text");
    }
    // Four characters decode to three bytes, and the extra 3 cover a partial group: 6 characters
    // reserve 6 bytes. Line breaks count as characters too, so the estimate can only be too large.
    std::string bytes(fileText.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder reports success even if it stopped at a foreign character:
    // "QUJD*" would pass as "ABC". Comparing the end with that of the file catches this.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                          fileText.data(), fileText.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != fileText.data() + fileText.size()) {
        return std::string("the file is not Base64 text");
    }
    // Without the cut, the unused zero bytes of the estimate would be handed on as part of the
    // JSON text.
    bytes.resize(length);
    return DecodeJson(bytes, record);
}

std::optional<std::string> SaveCodec::DecodeJson(std::string_view json, PlayerData& record) {
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);  // a byte-order mark
    rapidjson::Document document;
    ExactParse parse{json, {}};
    document.Populate(parse);
    const rapidjson::ParseResult& parsed = parse.result;
    // These two cases come before the general error check, since each also shows up as a parse
    // error, with a message that would not tell the cause.
    if (parse.tooLong) {
        return "the text has a number too long for a save (at byte " +
               std::to_string(parsed.Offset()) + ")";
    }
    if (parse.tooDeep) {
        return "the text nests lists or objects deeper than " + std::to_string(kMaxDepth) +
               " (at byte " + std::to_string(parsed.Offset()) + ")";
    }
    if (parsed.IsError()) {
        return std::string("the text is not valid JSON: ") +
               rapidjson::GetParseError_En(parsed.Code()) + " (at byte " +
               std::to_string(parsed.Offset()) + ")";
    }
    if (!document.IsObject()) return std::string("the JSON text is not an object");

    // Starting from the caller's record is what lets missing members keep their values, and a
    // failure below discards just the copy.
    PlayerData candidate = record;
    RecordReader reader(document);
    VisitRecord(candidate, reader);
    if (reader.error) return reader.error;
    // Checks the mix of file and earlier values: a file with new piles but no counts by kind is
    // measured against the counts the record already had.
    if (auto inconsistent = CheckConsistency(candidate)) return inconsistent;
    record = std::move(candidate);
    return std::nullopt;
}

std::string SaveCodec::ToJson(const PlayerData& record) {
    SaveCodec codec;
    codec.Encode(record);
    // Copied into a string because the view points into the local codec's buffer, which ends with
    // this call.
    return std::string(codec.json());
}

}  // namespace icefish

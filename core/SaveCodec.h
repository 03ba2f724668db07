#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerData.h"

namespace icefish {

// The save file's text: one line of standard Base64 of the UTF-8 JSON text of the record,
// pretty-printed, its members in a fixed order.
//
// Encoding reuses its buffers, so a save in the steady state allocates nothing. Decoding reads
// and validates the whole record before any of it is used: every list has its exact length,
// every value that later serves as an index lies in its range, and counts are not negative (a
// fish stock may be: the game counts such a stock again from its boxes).
class SaveCodec {
public:
    SaveCodec();

    // The file text for the record; valid until the next call.
    std::string_view Encode(const PlayerData& record);
    // The JSON text of the last Encode.
    std::string_view json() const { return {json_.GetString(), json_.GetSize()}; }

    // Reads a file's text into the record. Members missing from the file keep the values the
    // record had. Returns the reason when the text is not a valid save; the record is then
    // left as it was.
    static std::optional<std::string> Decode(std::string_view fileText, PlayerData& record);
    // The same for the JSON text itself (import of an exported save).
    static std::optional<std::string> DecodeJson(std::string_view json, PlayerData& record);
    // The record as pretty-printed JSON text (export, and the save tools).
    static std::string ToJson(const PlayerData& record);

private:
    rapidjson::StringBuffer json_;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer_;
    std::vector<char> base64_;
    std::size_t base64Size_ = 0;
};

}  // namespace icefish

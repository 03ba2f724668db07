/*
 * Holds integer settings in a sorted map and mirrors it to one JSON object. Open fills the map,
 * lookups read only memory, and a SetInt that changes something rewrites the whole file through
 * Save.
 */
#include "engine/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "engine/Files.h"

namespace engine {

void Settings::Open(const std::filesystem::path& file) {
    // Kept even when there is nothing to read yet, so a later change is saved under this path.
    file_ = file;
    values_.clear();
    int failure = 0;
    const auto text = ReadOwnFile(file, 1u << 20, &failure);
    // A file that is not settings (a FIFO or a link in its name, or a damaged text) is kept
    // aside, never overwritten, and the defaults apply.
    std::error_code ignored;
    if (!text) {
        // Other failures, such as a missing file, move nothing.
        if (failure == kNotRegularFile || failure == EFBIG) MoveAside(file, ignored);
        return;
    }
    rapidjson::Document document;
    document.Parse(text->data(), text->size());
    if (document.HasParseError() || !document.IsObject()) {
        MoveAside(file, ignored);
        return;
    }
    for (const auto& member : document.GetObject()) {
        // Fractions, strings and numbers beyond int are skipped: {"a": 7, "b": 0.5} loads only a,
        // and the next Save writes only what the map holds.
        if (member.value.IsInt()) {
            values_[std::string(member.name.GetString(), member.name.GetStringLength())] =
                member.value.GetInt();
        }
    }
}

bool Settings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    // A stored zero is returned as it is; the default is for absent keys only.
    return found == values_.end() ? defaultValue : found->second;
}

void Settings::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // An unchanged value costs no write, while a new key is saved even when it equals the
        // caller's default.
        if (found->second == value) return;
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Save();
}

void Settings::Save() const {
    if (file_.empty()) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.Int(value);
    }
    writer.EndObject();
    ReplaceFile(file_, std::string_view(buffer.GetString(), buffer.GetSize()));
}

}  // namespace engine

/*
 * Builds each event as a JSON object in memory, then opens the file, appends the line and closes
 * it, so no descriptor is held between events. CheckDependencies opens the file the same way as
 * Send, so it tests the access that Send needs.
 */
#include "engine/JsonLinesAnalyticsSink.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include "engine/Files.h"

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file,
                                               std::function<std::string()> now)
    : file_(std::move(file)), now_(std::move(now)) {}

DependencyStatus JsonLinesAnalyticsSink::CheckDependencies() {
    // Creates the file, empty, when it is missing.
    const int fd = OpenOwnFileToAppend(file_);
    if (fd < 0) return DependencyStatus::UnavailablePermission;
    ::close(fd);
    return DependencyStatus::Available;
}

void JsonLinesAnalyticsSink::Send(std::string_view event,
                                  std::span<const AnalyticsParameter> parameters) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("event");
    writer.String(event.data(), static_cast<rapidjson::SizeType>(event.size()));
    writer.Key("time");
    // Without a clock the "time" key stays, with an empty string.
    const std::string time = now_ ? now_() : std::string();
    writer.String(time.data(), static_cast<rapidjson::SizeType>(time.size()));
    // An event without parameters has no "params" key at all.
    if (!parameters.empty()) {
        writer.Key("params");
        writer.StartObject();
        for (const AnalyticsParameter& parameter : parameters) {
            writer.Key(parameter.name.data(),
                       static_cast<rapidjson::SizeType>(parameter.name.size()));
            if (const auto* i = std::get_if<std::int64_t>(&parameter.value)) {
                writer.Int64(*i);
            } else if (const auto* d = std::get_if<double>(&parameter.value)) {
                writer.Double(*d);
            } else {
                // What is neither an integer nor a double must be a string here: std::get throws
                // on another type.
                const auto& s = std::get<std::string>(parameter.value);
                writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
            }
        }
        writer.EndObject();
    }
    writer.EndObject();

    // The file sits in the data folder: never written through a planted link, never waited on.
    const int fd = OpenOwnFileToAppend(file_);
    if (fd < 0) return;  // a failed delivery is not the game's business
    // Added after the object is closed; the writer escapes newlines inside strings, so this is the
    // line's only one.
    buffer.Put('\n');
    // One write, so that a line is never split by another writer.
    [[maybe_unused]] const ssize_t wrote = ::write(fd, buffer.GetString(), buffer.GetSize());
    ::close(fd);
}

}  // namespace engine

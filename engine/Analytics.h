#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// Where analytics events end up.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual DependencyStatus CheckDependencies() = 0;
    virtual void Send(std::string_view event, std::span<const AnalyticsParameter> parameters) = 0;
};

// The analytics service's default application object: what a successful check hands out.
struct AnalyticsApp {
    std::string name = "default";
};

// The analytics service of a scene. Every event is handed to the sink and also kept in memory,
// in order, for tests.
class Analytics {
public:
    void SetSink(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }

    // Checks the sink's prerequisites and reports the status to the callback. Our sinks answer
    // at once, so the callback runs before this returns, on the calling thread.
    void CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& onDone);
    AnalyticsApp* DefaultInstance() { return &app_; }

    void LogEvent(std::string_view event, std::span<const AnalyticsParameter> parameters = {});

    const std::vector<std::string>& sent() const { return sent_; }

private:
    std::unique_ptr<AnalyticsSink> sink_;
    AnalyticsApp app_;
    std::vector<std::string> sent_;
};

}  // namespace engine

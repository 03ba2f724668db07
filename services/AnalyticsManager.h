#pragma once

#include <span>
#include <string_view>

#include "engine/Analytics.h"
#include "engine/Behaviour.h"

namespace icefish {

// The bridge to the analytics service: a start-up check of the service, and the event calls.
class AnalyticsManager final : public engine::Script<AnalyticsManager> {
public:
    engine::AnalyticsApp* _app = nullptr;

    void Start() override;

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view paramName, int paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, float paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName,
                  std::string_view paramValue);
    void LogEvent(std::string_view eventName, std::span<const engine::AnalyticsParameter> params);
};

}  // namespace icefish

/*
 * Passes events on to the scene's analytics service and, at Start, asks that service to check its
 * dependencies. LogEvent looks at neither _app nor the outcome of the check. The overloads for one
 * value wrap it in a single parameter and hand that over as a span of one.
 */
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/Scene.h"

namespace icefish {

void AnalyticsManager::Start() {
    engine::Scene& owner = scene();
    engine::Handle<AnalyticsManager> self(this);
    // The callback tests the handle before it writes _app, in case the manager has gone by then.
    // The scene is captured by reference and has to exist still when the callback runs.
    owner.analytics.CheckAndFixDependenciesAsync([&owner, self](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
            owner.log.Error(fmt::format("Could not resolve all analytics dependencies: {}",
                                        engine::ToString(status)));
            return;
        }
        if (AnalyticsManager* manager = self.get()) {
            manager->_app = owner.analytics.DefaultInstance();
        }
        owner.log.Write(fmt::format("logTest: {}", engine::ToString(status)));
    });
}

void AnalyticsManager::LogEvent(std::string_view eventName) {
    scene().analytics.LogEvent(eventName);
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view paramName,
                                int paramValue) {
    // The span points at this local, so it is valid only during the call.
    const engine::AnalyticsParameter param{std::string(paramName), std::int64_t{paramValue}};
    scene().analytics.LogEvent(eventName, {&param, 1});
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view paramName,
                                float paramValue) {
    // Widening to double keeps the float's exact value, so 0.1f arrives as about 0.100000001.
    const engine::AnalyticsParameter param{std::string(paramName), static_cast<double>(paramValue)};
    scene().analytics.LogEvent(eventName, {&param, 1});
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view paramName,
                                std::string_view paramValue) {
    const engine::AnalyticsParameter param{std::string(paramName), std::string(paramValue)};
    scene().analytics.LogEvent(eventName, {&param, 1});
}

void AnalyticsManager::LogEvent(std::string_view eventName,
                                std::span<const engine::AnalyticsParameter> params) {
    scene().analytics.LogEvent(eventName, params);
}

}  // namespace icefish

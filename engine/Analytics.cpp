/*
 * Passes events and the dependency check on to the sink, and works without one.
 */
#include "engine/Analytics.h"

namespace engine {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new status is not handled.
    return "UnavailableOther";
}

void Analytics::CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& onDone) {
    // Without a sink the answer is UnavailableMissing, so the callback still gets a status.
    const DependencyStatus status =
        sink_ ? sink_->CheckDependencies() : DependencyStatus::UnavailableMissing;
    if (onDone) onDone(status);
}

void Analytics::LogEvent(std::string_view event, std::span<const AnalyticsParameter> parameters) {
    // Only the name is kept, even with no sink; the parameters go to the sink alone.
    sent_.emplace_back(event);
    if (sink_) sink_->Send(event, parameters);
}

}  // namespace engine

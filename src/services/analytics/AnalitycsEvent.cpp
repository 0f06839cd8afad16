/*
 * Gathers an event's parameters into one list, in the order given and without merging repeated
 * names. Designer parameters arrive as text and pass through Read, which turns them into the typed
 * values the service takes.
 */
#include "services/analytics/AnalitycsEvent.h"

#include <charconv>

#include "platform/core/Log.h"

namespace hexmoor::services {

namespace {
// Accepts a text only when the whole of it is one number in range. For int64_t "12" gives 12,
// while "12a" and "1.5" stop before the end and give none, as does an empty text.
template <class T>
std::optional<T> Read(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

AnalitycsEvent::AnalitycsEvent(std::string name) : eventName(std::move(name)) {}

AnalitycsEvent::AnalitycsEvent(std::string name, const std::vector<std::optional<AnalyticsParameter>>& serviceParameters)
    : eventName(std::move(name)) {
    for (const auto& parameter : serviceParameters)
        if (parameter) parameters.push_back(*parameter);
}

AnalitycsEvent::AnalitycsEvent(std::string name, const std::vector<AnalitycsParameter>& designerParameters)
    : eventName(std::move(name)) {
    for (const AnalitycsParameter& p : designerParameters) {
        // Here continue goes on to the next parameter, while break leaves only the switch and so
        // reaches the error below. A new numeric type has to follow the same pattern.
        switch (p.valueType) {
            case ParameterValueType::String: parameters.push_back({p.name, p.value}); continue;
            case ParameterValueType::Long:
                if (auto v = Read<int64_t>(p.value)) {
                    parameters.push_back({p.name, *v});
                    continue;
                }
                break;
            case ParameterValueType::Double:
                if (auto v = Read<double>(p.value)) {
                    parameters.push_back({p.name, *v});
                    continue;
                }
                break;
        }
        platform::Log::Error("AnalitycsEvent " + eventName + ": the value \"" + p.value + "\" of " + p.name +
                             " is not a number; the parameter is left out");
    }
}

void AnalitycsEvent::AddParameter(const AnalyticsParameter& parameter) { parameters.push_back(parameter); }

void AnalitycsEvent::AddParameter(const std::vector<AnalyticsParameter>& more) {
    parameters.insert(parameters.end(), more.begin(), more.end());
}

}  // namespace hexmoor::services

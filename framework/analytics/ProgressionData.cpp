#include "framework/analytics/ProgressionData.h"

#include "engine/core/Culture.h"

namespace framework {

std::string ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return std::to_string(static_cast<int>(status));
}

std::string ProgressionData::ToString() const {
    return "Status: " + framework::ToString(progressionStatus) + "  -- StatusValue: " + statusValue +
           "   -- progression01: " + progression01 +
           "   -- progression01IntValue: " + engine::Format::Int(progression01IntValue) +
           "   -- progression01StringValue: " + progression01StringValue +
           "   -- progression01Duration: " + engine::Format::Float(progression01Duration);
}

} // namespace framework

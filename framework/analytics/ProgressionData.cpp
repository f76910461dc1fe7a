/*
 * Builds progression records and renders them for the log. The status names made here also leave
 * the program, as the "progressionStatus" parameter of the progression event, so changing one
 * changes the reported data.
 */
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
    // Both the named cases return above, so only a number cast into the enumeration gets here: 7
    // reads "7".
    return std::to_string(static_cast<int>(status));
}

ProgressionData ProgressionData::Make(ProgressionStatus progressionStatus, const std::string& statusValue,
                                      const std::string& progression01, int progression01IntValue,
                                      const std::string& progression01StringValue,
                                      float progression01Duration) {
    ProgressionData data;
    data.progressionStatus = progressionStatus;
    data.statusValue = statusValue;
    data.progression01 = progression01;
    data.progression01IntValue = progression01IntValue;
    data.progression01StringValue = progression01StringValue;
    data.progression01Duration = progression01Duration;
    return data;
}

std::string ProgressionData::ToString() const {
    // The framework:: qualifier is needed: inside this member the plain name finds the member
    // ToString, which takes no status and hides the free function.
    return "Status: " + framework::ToString(progressionStatus) + "  -- StatusValue: " + statusValue +
           "   -- progression01: " + progression01 +
           "   -- progression01IntValue: " + engine::Format::Int(progression01IntValue) +
           "   -- progression01StringValue: " + progression01StringValue +
           "   -- progression01Duration: " + engine::Format::Float(progression01Duration);
}

} // namespace framework

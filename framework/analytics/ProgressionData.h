#pragma once

#include <string>

namespace framework {

enum class ProgressionStatus : int { Start = 0, Complete = 1, Fail = 2 };

// "Start", "Complete" or "Fail"; the number for a value outside the enumeration.
std::string ToString(ProgressionStatus status);

// One progression record: a level start or end, or a start-up step. Filled field by field after
// construction; empty texts stand for absent ones.
class ProgressionData {
public:
    ProgressionData() = default;

    // The record with these fields; the ones left out keep their defaults.
    static ProgressionData Make(ProgressionStatus progressionStatus, const std::string& statusValue,
                                const std::string& progression01, int progression01IntValue = 0,
                                const std::string& progression01StringValue = {},
                                float progression01Duration = 0.0f);

    ProgressionStatus progressionStatus = ProgressionStatus::Start;
    std::string statusValue;
    std::string progression01;
    int progression01IntValue = 0;
    std::string progression01StringValue;
    float progression01Duration = 0.0f;

    // The log form, the six fields in order.
    std::string ToString() const;
};

} // namespace framework

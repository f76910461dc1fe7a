#pragma once

namespace framework {

// The persistent new-user flag: the integer preference "ZuvoFramework.IsNewUser", absent or 0 for a new
// user. It only ever turns from new to returning.
class ZuvoFrameworkData {
public:
    static constexpr const char* IsNewUserKey = "ZuvoFramework.IsNewUser";

    static bool IsNewUser();
    // Writes 1 whatever is assigned, so a returning user never becomes new again. Does not flush the
    // preference store; it writes itself to disk at its own time.
    static void SetIsNewUser(bool value);
    // From now on the user counts as returning.
    static void Save();
};

} // namespace framework

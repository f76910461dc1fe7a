#pragma once

namespace framework {

// The framework's own version; the start-up hands it to the crash reporter.
class ZuvoFrameworkVersion {
public:
    static constexpr const char* VERSION = "2.4.16";
};

} // namespace framework

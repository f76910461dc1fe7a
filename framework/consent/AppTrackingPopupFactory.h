#pragma once

namespace framework {

// Makes the bridge object of the system's tracking prompt.
class AppTrackingPopupFactory {
public:
    void Initialize();
};

} // namespace framework

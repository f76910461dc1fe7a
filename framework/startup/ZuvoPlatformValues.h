#pragma once

#include <string>

#include "engine/core/Application.h"

namespace framework {

// A value kept once for iOS and once for Android, read for the running platform. The pair (iOS first,
// then Android) is the serialised form of every per-platform settings field.
template <class T>
class ZuvoPlatformSpecific {
public:
    T iOS{};
    T android{};

    // Android on Android; iOS everywhere else, the editor included.
    T Value() const {
        return engine::Application::Platform() == engine::RuntimePlatform::Android ? android : iOS;
    }

    // Only the iPhone player counts as iOS here; every other platform writes the Android half.
    void SetValue(T value, engine::RuntimePlatform platform) {
        if (platform == engine::RuntimePlatform::IPhonePlayer)
            iOS = std::move(value);
        else
            android = std::move(value);
    }

    bool operator==(const ZuvoPlatformSpecific&) const = default;

protected:
    ZuvoPlatformSpecific() = default;
    ZuvoPlatformSpecific(T iosValue, T androidValue)
        : iOS(std::move(iosValue)), android(std::move(androidValue)) {}
};

// An unset text half is empty: there is no null text, and callers treat empty as not configured.
class ZuvoPlatformSpecificString : public ZuvoPlatformSpecific<std::string> {
public:
    ZuvoPlatformSpecificString() = default;
    ZuvoPlatformSpecificString(std::string iosValue, std::string androidValue)
        : ZuvoPlatformSpecific(std::move(iosValue), std::move(androidValue)) {}
};

class ZuvoPlatformSpecificInt : public ZuvoPlatformSpecific<int> {
public:
    ZuvoPlatformSpecificInt() = default;
    ZuvoPlatformSpecificInt(int iosValue, int androidValue) : ZuvoPlatformSpecific(iosValue, androidValue) {}
};

} // namespace framework

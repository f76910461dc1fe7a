#pragma once

#include <string>

#include "engine/core/Application.h"

namespace framework {

// One row of the keys sheet: which SDK or network (Type), which key (Data), for which platform, and the key.
struct GameKeysData {
    std::string Type;
    std::string Data;
    engine::RuntimePlatform Platform = engine::RuntimePlatform::IPhonePlayer; // iPhone or Android only
    std::string Value;

    bool operator==(const GameKeysData&) const = default;
};

// The Type texts by which the keys sheet names each SDK and network. A row belongs to a tag when its Type
// contains the tag (case-sensitive), so no tag may be contained in another one.
namespace game_keys {
inline constexpr const char* MediationLive = "Mediation Live";
inline constexpr const char* MediationTest = "Mediation Test";
inline constexpr const char* AlphaNetwork = "Alpha Network";
inline constexpr const char* BetaNetwork = "Beta Network";
inline constexpr const char* GammaNetwork = "Gamma Network";
inline constexpr const char* DeltaNetwork = "Delta Network";
inline constexpr const char* EpsilonNetwork = "Epsilon Network";
inline constexpr const char* ZetaNetwork = "Zeta Network";
inline constexpr const char* EtaNetwork = "Eta Network";
inline constexpr const char* KappaNetwork = "Kappa Network";
inline constexpr const char* LambdaNetwork = "Lambda Network";
inline constexpr const char* Prebid = "Prebid";
inline constexpr const char* ProgressionAnalytics = "Progression Analytics";
inline constexpr const char* MobileAds = "Mobile Ads";
inline constexpr const char* Attribution = "Attribution";
} // namespace game_keys

} // namespace framework

/*
 * Chooses which ad wrappers the game gets, from the shipped settings alone. Non-empty pre-bid keys
 * select the pre-bid banner and interstitial independently of each other, while the rewarded video
 * is bound to the mediation version either way. Code that asks for BannerAd, ZuvoInterstitialAd,
 * RewardedVideoAd or AdService gets the chosen class without having to know which it is.
 */
#include "framework/ads/MediationHandlerInstaller.h"

#include <string>

#include "framework/ads/AdService.h"
#include "framework/ads/MediationBanner.h"
#include "framework/ads/MediationHandler.h"
#include "framework/ads/MediationInterstitial.h"
#include "framework/ads/MediationRewarded.h"
#include "framework/ads/PrebidAdHandler.h"
#include "framework/ads/PrebidBanner.h"
#include "framework/ads/PrebidInterstitial.h"
#include "framework/ads/ShippedAdSettings.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/rating/IRatingService.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void MediationHandlerInstaller::InstallBindings() {
    // The shipped asset: none of the values read here is changed by remote configuration.
    const ZuvoFrameworkSettings& settings = ShippedAdSettings();
    engine::DiContainer& container = Container();
    container.Bind<AdUnitDetails>().FromValue(settings.AdUnitDetails).AsSingle();

    const std::string banner = settings.AdUnitDetails.BannerAdUnit.Value();
    const std::string interstitial = settings.AdUnitDetails.InterstitialAdUnit.Value();
    const std::string rewarded = settings.AdUnitDetails.RewardedVideoAdUnit.Value();
    const PrebidKeys& prebid = settings.PrebidKeys;

    // The unit keys count only when the app key is set too. With an app key and a banner key but
    // no interstitial key, PrebidBanner is bound beside MediationInterstitial; with no app key
    // both flags stay false, whatever the unit keys hold.
    bool prebidBanner = false;
    bool prebidInterstitial = false;
    if (!prebid.AppId.Value().empty()) {
        container.BindInterfacesAndSelfTo<PrebidAdHandler>().AsSingle();
        prebidBanner = !prebid.BannerId.Value().empty();
        prebidInterstitial = !prebid.InterstitialId.Value().empty();
    }
    // The two arguments fill the ad unit and auto-fetch parameters; the analytics reference is
    // left to the container.
    if (prebidBanner)
        container.Bind<BannerAd>().To<PrebidBanner>().AsSingle().WithArguments(banner, true);
    else
        container.Bind<BannerAd>().To<MediationBanner>().AsSingle().WithArguments(banner, true);
    if (prebidInterstitial)
        container.Bind<ZuvoInterstitialAd>().To<PrebidInterstitial>().AsSingle().WithArguments(interstitial,
                                                                                               true);
    else
        container.Bind<ZuvoInterstitialAd>().To<MediationInterstitial>().AsSingle().WithArguments(
            interstitial, true);
    container.Bind<RewardedVideoAd>().To<MediationRewarded>().AsSingle().WithArguments(rewarded, true);
    container.Bind<AdService>().To<MediationHandler>().AsSingle();
}

} // namespace framework

#pragma once

#include <string>

namespace framework::testing {

// A small keys sheet: carriage returns on some lines, platform cells spelled several ways, a lower-case
// Data cell that must not match, a short line, a Beta row that the Eta tag must not take, attribution rows
// in two groups and a final line feed.
inline const std::string KeysSheet = "Type,Data,Platform,Value\r\n"
                                     "Mediation Live,Banner Ad Unit,iOS,live-banner-ios\r\n"
                                     "Mediation Live,Banner Ad Unit,Android,live-banner-android\r\n"
                                     "Mediation Live,interstitial,Android,lower-case-does-not-match\n"
                                     "Mediation Live,Interstitial Ad Unit,iPhone,live-interstitial-ios\n"
                                     "Mediation Live,Interstitial Ad Unit,Android,live-interstitial-android\n"
                                     "Mediation Live,Rewarded Video,whatever,live-rewarded-ios\n"
                                     "Mediation Live,Rewarded Video,Android phone,live-rewarded-android\n"
                                     "Mediation Test,Banner,Android,test-banner-android\n"
                                     "Alpha Network,App ID,iOS,alpha-ios\n"
                                     "Alpha Network,Other,iOS,alpha-ios-later\n"
                                     "Alpha Network,Anything,Android,alpha-android\n"
                                     "Beta Network,App ID,ios,beta-ios\n"
                                     "Beta Network,App ID,Android,beta-android\n"
                                     "Gamma Network,App Key,Android,gamma-key\n"
                                     "Gamma Network,App ID,iOS,gamma-ios\n"
                                     "Gamma Network,App ID,Android,gamma-android\n"
                                     "Delta Network,SDK Key,Android,delta-key\n"
                                     "Delta Network,SDK Key,iOS,delta-key-later\n"
                                     "Eta Network,App ID,iOS,eta-ios\n"
                                     "Eta Network,App Signature,Android,eta-signature-android\n"
                                     "Kappa Network,User ID,iOS,kappa-user-ios\n"
                                     "Kappa Network,User ID,Android,kappa-user-android\n"
                                     "Kappa Network,Distribution ID,Android,kappa-distribution-android\n"
                                     "Lambda Network,Account ID,Android,lambda-account\n"
                                     "Prebid,App ID,iOS,prebid-app-ios\n"
                                     "Prebid,Banner,Android,prebid-banner-android\n"
                                     "Progression Analytics,Game Key,iOS,game-key-ios\n"
                                     "Progression Analytics,Game Key,Android,game-key-android\n"
                                     "Progression Analytics,Secret Key,iOS,secret-key-ios\n"
                                     "Progression Analytics,Secret Key,Android,secret-key-android\n"
                                     "Short,line\n"
                                     "Mobile Ads,Application ID,iOS,mobile-ads-ios\n"
                                     "Mobile Ads,Application ID,Android,mobile-ads-android\r\n"
                                     "Attribution,zuvoevent_level5,iOS,level5-ios\n"
                                     "Attribution,zuvoevent_level10,iOS,level10-ios\n"
                                     "Attribution,zuvoevent_level5,Android,level5-android\n"
                                     "Attribution,zuvoevent_level10,Android,level10-android\n"
                                     "Attribution,zuvoevent_level20,Android,level20-android\n"
                                     "Attribution,not_zuvoevent_level1,iOS,not-a-prefix\n"
                                     "Attribution,appopen_day1,iOS,day1-ios\n"
                                     "Attribution,appopen_day1,Android,day1-android\n";

// The warning for the short line above (line 32 of the sheet).
inline const std::string ShortLineWarning =
    "Keys sheet line 32 has 2 cells where the header has 4; the line is skipped.";

// The report for the sheet imported into the shipped asset: only the test ad units lack halves.
inline const std::string KeysSheetReport = "ZuvoFrameworkSettings is invalid! Please check\n"
                                           "--AdUnitDetails\n"
                                           "----The BannerAdUnit is empty or null.\n"
                                           "----The InterstitialAdUnit is empty or null.\n"
                                           "----The RewardedVideoAdUnit is empty or null.";

} // namespace framework::testing

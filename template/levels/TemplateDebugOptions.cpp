/*
 * Builds the debug menus testers use to drive the running game. Each container's constructor pairs
 * an option's label with lambdas that look up their target on use, so the containers can be built
 * before the services exist. Writes mostly pass through WithService or WithFinger, which log a
 * warning when the target is missing, while reads return a fixed fallback in silence.
 * RegisterTemplateDebugOptions hands the containers to the engine's registry.
 */
#include "template/levels/TemplateDebugOptions.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/time/Time.h"
#include "framework/startup/ZuvoFramework.h"
#include "template/foundation/AppService.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneService.h"
#include "template/levels/ScoreService.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/currency/ZuvoCurrency.h"
#include "template/presentation/marketing/FingerController.h"
#include "template/presentation/marketing/MarketingService.h"
#include "template/presentation/panels/HiddenPanel.h"
#include "template/presentation/panels/PanelService.h"
#include "template/presentation/panels/PopupService.h"
#include "template/presentation/panels/TransitionPopup.h"

namespace templ {

namespace {

// Runs the action on the registered service; without one, says so.
template <class T, class Action>
void WithService(const char* option, Action action) {
    // The option name serves just the warning: with no game service, WinGame logs "Debug option
    // WinGame: no service to act on."
    if (T* service = Zuvo::GetService<T>())
        action(*service);
    else
        engine::Log::Warning(std::string("Debug option ") + option + ": no service to act on.");
}

// The Currency option works on index 0 alone. Null covers both a missing currency service and a
// null answer from GetCurrency(0), so callers check one pointer.
ZuvoCurrency* FirstCurrency() {
    CurrencyService* currencies = Zuvo::GetService<CurrencyService>();
    return currencies ? currencies->GetCurrency(0) : nullptr;
}

// Null when there is no marketing service or when the service has no finger; callers need not tell
// the two apart.
FingerController* Finger() {
    MarketingService* marketing = Zuvo::GetService<MarketingService>();
    return marketing ? marketing->Finger() : nullptr;
}

// Writes to the registered marketing service's finger; without one, says so.
template <class Action>
void WithFinger(const char* option, Action action) {
    // Looked up again on every write, so a finger that appears after the options were registered
    // is still reached.
    if (FingerController* finger = Finger())
        action(*finger);
    else
        engine::Log::Warning(std::string("Debug option ") + option + ": no marketing finger to act on.");
}

// Labels handed to AddEnum for GameState; keep them in step with the enum when a state is added.
// The list is built during static initialization, so the standard container must not be
// constructed from another file's static initializer, where the list may not exist yet.
const std::vector<std::string> GameStateNames = {"Ready", "Playing", "Paused", "Won", "Failed", "Skipped"};

} // namespace

DebugOptionsStandardSetup::DebugOptionsStandardSetup() : DebugOptions("Standard Setup") {
    AddButton("Scenes", "LoadGameScene", [] {
        WithService<SceneService>("LoadGameScene", [](SceneService& scenes) {
            // Cleared before the load begins, so code that reads the flag during the reload
            // already sees false.
            scenes.SetShouldLoadMetaScene(false);
            // Passing false leaves the interstitial out. While an earlier reload is on its way the
            // call is refused, so a second press changes nothing but the flag.
            scenes.LoadGameScene(false);
        });
    });
    AddButton("Scenes", "LoadMetaScene", [] {
        WithService<SceneService>("LoadMetaScene", [](SceneService& scenes) { scenes.LoadMetaScene(true); });
    });
    AddButton("Game", "StartGame",
              [] { WithService<GameService>("StartGame", [](GameService& game) { game.StartGame(); }); });
    AddButton("Game", "WinGame",
              [] { WithService<GameService>("WinGame", [](GameService& game) { game.WinGame(); }); });
    AddButton("Game", "FailGame",
              [] { WithService<GameService>("FailGame", [](GameService& game) { game.FailGame(); }); });
    AddButton("Game", "SkipGame",
              [] { WithService<GameService>("SkipGame", [](GameService& game) { game.SkipGame(); }); });
    AddEnum<GameState>(
        "Game", "GameState", GameStateNames,
        [] {
            GameService* game = Zuvo::GetService<GameService>();
            // With no game service the option reads Failed, though no game has failed.
            return game ? game->CurrentGameState() : GameState::Failed;
        },
        [](GameState state) {
            // Calls the state setter alone, whereas the four buttons above go through StartGame,
            // WinGame, FailGame and SkipGame.
            WithService<GameService>("GameState",
                                     [state](GameService& game) { game.SetCurrentGameState(state); });
        });
    AddInt(
        "Game", "Level",
        [] {
            LevelService* levels = Zuvo::GetService<LevelService>();
            return levels ? levels->CurrentLevelNumber() : 0;
        },
        [](int level) {
            // Checked before the service lookup, so -1 gets this warning even with no level
            // service registered. 0 passes, being the first level.
            if (level < 0) {
                engine::Log::Warning("Debug option Level: a level number is 0 or more, not " +
                                     std::to_string(level) + ".");
                return;
            }
            WithService<LevelService>("Level",
                                      [level](LevelService& levels) { levels.SetCurrentLevelNumber(level); });
        });
    AddDouble(
        "Economy", "Currency",
        [] {
            ZuvoCurrency* currency = FirstCurrency();
            return currency ? currency->Currency() : 0.0;
        },
        [](double amount) {
            // WithService would not do here: the currency service can exist and still give no
            // currency, and this one warning covers both cases.
            if (ZuvoCurrency* currency = FirstCurrency())
                currency->SetCurrency(amount);
            else
                engine::Log::Warning("Debug option Currency: no currency to set.");
        });
    AddDouble(
        "Score", "CurrentScore",
        [] {
            ScoreService* scores = Zuvo::GetService<ScoreService>();
            return scores ? scores->CurrentScore() : 0.0;
        },
        [](double score) {
            // SetCurrentScore stores negatives as 0, so entering -5 makes the option read 0
            // afterwards. It leaves the best score alone and raises no score event, unlike Add.
            WithService<ScoreService>("CurrentScore",
                                      [score](ScoreService& scores) { scores.SetCurrentScore(score); });
        });
    AddDouble(
        "Score", "BestScore",
        [] {
            ScoreService* scores = Zuvo::GetService<ScoreService>();
            return scores ? scores->BestScore() : 0.0;
        },
        [](double score) {
            // The best score is kept as typed, below the current score if need be, until the next
            // Add lifts it: with a best of 3 and a current score of 10, adding 5 makes both 15.
            WithService<ScoreService>("BestScore",
                                      [score](ScoreService& scores) { scores.SetBestScore(score); });
        });
    // Needs no service, as it reads and writes the engine's own time scale; the value is passed on
    // as typed.
    AddFloat(
        "Time", "TimeScale", [] { return engine::Time::TimeScale(); },
        [](float scale) { engine::Time::SetTimeScale(scale); });
    AddButton("Storage", "ClearPreferences", [] {
        engine::Preferences::DeleteAll();
        // Follows DeleteAll so that the emptied preferences are what gets written out.
        engine::Preferences::Save();
        engine::Log::Debug("Preferences are cleared.");
    });
    // A static call, made whether or not a save service is registered.
    AddButton("Storage", "DeleteSave", [] { SaveService::DeleteSave(true); });
    AddButton("Quality", "DecreaseQualityLevel", [] {
        // Without an app service this button and the next do nothing and log nothing, unlike the
        // options that use WithService.
        if (AppService* app = Zuvo::GetService<AppService>()) app->DecreaseQualityLevel();
    });
    AddButton("Quality", "IncreaseQualityLevel", [] {
        if (AppService* app = Zuvo::GetService<AppService>()) app->IncreaseQualityLevel();
    });
    // The ad buttons go straight to the framework without asking StepAds::ShouldShow, so the
    // first-level gate there does not hold them back.
    AddButton("Ads", "ShowInterstitial",
              [] { framework::ZuvoFramework::ShowInterstitial("debugpanel_interstitial", nullptr); });
    // The result is dropped: the empty callback grants nothing, however the ad ends.
    AddButton("Ads", "ShowRewarded",
              [] { framework::ZuvoFramework::ShowRewardedVideo("debugpanel_rewarded", [](bool) {}); });
    AddButton("Ads", "ShowBanner", [] { framework::ZuvoFramework::ShowBanner(); });
    AddButton("Ads", "HideBanner", [] { framework::ZuvoFramework::HideBanner(); });
}

DebugOptionsMarketing::DebugOptionsMarketing() : DebugOptions("Marketing") {
    AddBool(
        "Finger", "IsHandActive",
        [] {
            FingerController* finger = Finger();
            // The pointer is tested first, so a missing finger reads as inactive instead of being
            // dereferenced.
            return finger && finger->IsActive();
        },
        [](bool on) {
            WithFinger("IsHandActive", [on](FingerController& finger) { finger.SetIsActive(on); });
        });
    AddBool(
        "Finger", "IsHandAlwaysActive",
        [] {
            FingerController* finger = Finger();
            return finger && finger->IsAlwaysActive();
        },
        [](bool on) {
            WithFinger("IsHandAlwaysActive",
                       [on](FingerController& finger) { finger.SetIsAlwaysActive(on); });
        });
    AddFloat(
        "Finger", "Scale",
        [] {
            FingerController* finger = Finger();
            // Falls back to 1, the scale that changes nothing; the image index and rotation fall
            // back to 0.
            return finger ? finger->Scale() : 1.0f;
        },
        [](float scale) {
            WithFinger("Scale", [scale](FingerController& finger) { finger.SetScale(scale); });
        });
    AddInt(
        "Finger", "ImageIndex",
        [] {
            FingerController* finger = Finger();
            return finger ? finger->ImageIndex() : 0;
        },
        [](int index) {
            // The index goes to the finger as typed; unlike Level, no range is checked here.
            WithFinger("ImageIndex", [index](FingerController& finger) { finger.SetImageIndex(index); });
        });
    AddFloat(
        "Finger", "HandRotation",
        [] {
            FingerController* finger = Finger();
            return finger ? finger->Rotation() : 0.0f;
        },
        [](float degrees) {
            WithFinger("HandRotation", [degrees](FingerController& finger) { finger.SetRotation(degrees); });
        });
    AddBool(
        "Shadows", "IsShadowsActive",
        [] {
            MarketingService* marketing = Zuvo::GetService<MarketingService>();
            return marketing && marketing->IsShadowsActive();
        },
        [](bool on) {
            WithService<MarketingService>("IsShadowsActive", [on](MarketingService& marketing) {
                // Stored before ToggleShadows, which takes no argument and so cannot be given the
                // new value directly.
                marketing.SetIsShadowsActive(on);
                marketing.ToggleShadows();
            });
        });
}

DebugOptionsTest::DebugOptionsTest() : DebugOptions("Test") {
    AddButton("Popups", "ShowTransitionPopup", [] {
        WithService<PopupService>("ShowTransitionPopup",
                                  [](PopupService& popups) { popups.Show<TransitionPopup>(); });
    });
    AddButton("Popups", "HideTransitionPopup", [] {
        // The popup is named by its type, so hiding needs no handle kept from the show button. The
        // panel buttons below work the same way.
        WithService<PopupService>("HideTransitionPopup",
                                  [](PopupService& popups) { popups.Hide<TransitionPopup>(); });
    });
    AddButton("Panels", "ShowHiddenPanel", [] {
        WithService<PanelService>("ShowHiddenPanel",
                                  [](PanelService& panels) { panels.Show<HiddenPanel>(); });
    });
    AddButton("Panels", "HideHiddenPanel", [] {
        WithService<PanelService>("HideHiddenPanel",
                                  [](PanelService& panels) { panels.Hide<HiddenPanel>(); });
    });
}

// The containers' Initialize methods are empty, so this call is what puts them in the registry.
// The framework container is added too, although it has no options.
void RegisterTemplateDebugOptions() {
    engine::DebugOptionsRegistry::Add<DebugOptionsStandardSetup>();
    engine::DebugOptionsRegistry::Add<DebugOptionsMarketing>();
    engine::DebugOptionsRegistry::Add<DebugOptionsTest>();
    engine::DebugOptionsRegistry::Add<DebugOptionsFramework>();
}

} // namespace templ

/*
 * Decides whether a rating prompt may appear, records it and obtains the player's choice. Show
 * checks the conditions and ForceShow skips them; both go through Present, which leaves the answer
 * to a live alert adapter or to a scripted choice. Either answer comes back through OnChoice,
 * which sets the rated, rejected or postponed state that later Show calls consult.
 */
#include "engine/platform/SimulatedStoreRatingPrompt.h"

#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

const char* ChoiceName(RatingChoice choice) {
    switch (choice) {
    case RatingChoice::Rate:
        return "Rate";
    case RatingChoice::Postpone:
        return "Postpone";
    case RatingChoice::Reject:
        return "Reject";
    }
    return "";
}

} // namespace

// The life is marked dead before the members are destroyed, so a dismiss callback still held by an
// adapter finds it dead and leaves this object alone.
SimulatedStoreRatingPrompt::~SimulatedStoreRatingPrompt() {
    life.MarkDead();
}

RatingStoreLink SimulatedStoreRatingPrompt::BuildStoreLink(const std::string& appleStoreId,
                                                           const std::string& androidPackage) const {
    return {"https://play.google.com/store/apps/details?id=" + androidPackage,
            "https://apps.apple.com/app/id" + appleStoreId};
}

void SimulatedStoreRatingPrompt::Init(const RatingStoreLink& value, const RatingConditions& newConditions,
                                      const RatingTexts& newTexts, const RatingPromptSettings& newSettings) {
    calls.Add("Init", {{"android", value.android}, {"ios", value.ios}});
    link = value;
    conditions = newConditions;
    texts = newTexts;
    settings = newSettings;
    initialized = true;
}

void SimulatedStoreRatingPrompt::SetStoreLink(const RatingStoreLink& value) {
    calls.Add("SetStoreLink", {{"android", value.android}, {"ios", value.ios}});
    link = value;
}

void SimulatedStoreRatingPrompt::LogCustomEvent() {
    calls.Add("LogCustomEvent");
    // Init does not reset this count, so events logged before Init also count towards
    // minCustomEventCount.
    ++customEvents;
}

bool SimulatedStoreRatingPrompt::Show() {
    calls.Add("Show");
    // Neither flag is cleared again, so after Rate or Reject each later Show returns false, even
    // after another Init; ForceShow still presents.
    if (!initialized || rated || rejected) return false;
    // The clock sums frame steps; the tolerance keeps "5 s after launch" from missing by a rounding error.
    double now = Time::RealtimeSinceStartup() + 1e-6;
    // This run is the only launch the simulation knows, and it began at install.
    if (conditions.minLaunchCount > 1) return false;
    if (customEvents < conditions.minCustomEventCount) return false;
    // Both delays are measured on the same clock, so the longer one decides: with 5 and 60 seconds
    // the prompt waits for 60.
    if (now < conditions.delayAfterInstallSeconds || now < conditions.delayAfterLaunchSeconds) return false;
    if (conditions.requiresInternetConnection &&
        Application::InternetReachability() == NetworkReachability::NotReachable)
        return false;
    // Applies only after a postponement: postponed at 10 s with a cooldown of 30 s, Show is
    // refused until the clock reaches about 40 s.
    if (postponedAt && now - *postponedAt < conditions.postponeCooldownSeconds) return false;
    Present(false);
    return true;
}

void SimulatedStoreRatingPrompt::ForceShow() {
    calls.Add("ForceShow");
    Present(true);
}

void SimulatedStoreRatingPrompt::Present(bool forced) {
    ShownPrompt prompt;
    prompt.texts = texts;
    prompt.storeUrl = link.ForPlatform(Application::Platform());
    prompt.forced = forced;
    prompt.nativeReview =
        settings.useIosNativeReview && Application::Platform() == RuntimePlatform::IPhonePlayer;
    OutsideCalls::Record(
        calls.Sdk(), "ShowPrompt",
        {{"forced", forced}, {"storeUrl", prompt.storeUrl}, {"nativeReview", prompt.nativeReview}});
    shown.push_back(prompt);
    // OnChoice does not follow, so the rated, rejected and postponed state stays as it was, and no
    // scripted choice is used up.
    if (prompt.nativeReview) return; // the system dialog tells nobody what the player chose

    // A live adapter takes over the answer: scripted choices stay queued, and OnChoice runs when
    // the adapter calls its dismiss callback.
    if (IRatingAlertAdapter* drawer = LiveAdapter()) {
        drawer->Show(texts);
        drawer->OnPromptEvent(RatingPromptEvent::Shown);
        return;
    }
    // An empty queue means Postpone, while a queued empty optional means no answer at all; that
    // one is popped too, so each prompt reaching this point moves the script on by one.
    std::optional<RatingChoice> choice = RatingChoice::Postpone;
    if (!choices.empty()) {
        choice = choices.front();
        choices.pop_front();
    }
    if (!choice) return;
    CallLaterWhileAlive(life, Sdk::Settings().ratingAnswerSeconds, [this, c = *choice] { OnChoice(c); });
}

void SimulatedStoreRatingPrompt::OnChoice(RatingChoice choice) {
    calls.Add("Choice", {{"choice", ChoiceName(choice)}});
    std::string url = link.ForPlatform(Application::Platform());
    switch (choice) {
    case RatingChoice::Rate:
        rated = true;
        OutsideCalls::Record(calls.Sdk(), "OpenStore", {{"url", url}});
        break;
    case RatingChoice::Postpone:
        postponedAt = Time::RealtimeSinceStartup();
        break;
    case RatingChoice::Reject:
        rejected = true;
        break;
    }
    // Looked up again because the adapter may have been replaced or have died since the prompt was
    // presented.
    if (IRatingAlertAdapter* drawer = LiveAdapter()) {
        drawer->OnPromptEvent(choice == RatingChoice::Rate       ? RatingPromptEvent::Rated
                              : choice == RatingChoice::Postpone ? RatingPromptEvent::Postponed
                                                                 : RatingPromptEvent::Rejected);
    }
}

IRatingAlertAdapter* SimulatedStoreRatingPrompt::LiveAdapter() const {
    // An adapter registered with an empty lifetime is not checked for life, so its owner must
    // unset it with a null adapter before destroying it.
    if (!adapter || (adapterBound && !IsAlive(adapterLife))) return nullptr;
    return adapter;
}

void SimulatedStoreRatingPrompt::SetAlertAdapter(IRatingAlertAdapter* value, WeakLife lifetime) {
    calls.Add("SetAlertAdapter", {{"set", value != nullptr}});
    adapter = value;
    adapterLife = lifetime;
    adapterBound = !lifetime.Empty();
    if (!adapter) return;
    // The adapter can keep this callback longer than the prompt exists, so a weak handle is
    // captured beside this and tested first.
    adapter->SetDismissCallback([this, weak = life.Weak()](RatingChoice choice) {
        if (IsAlive(weak)) OnChoice(choice);
    });
}

} // namespace engine

/*
 * Starts volume and pitch fades on an audio source and chooses clips from an item's list.
 */
#include "template/presentation/audio/AudioItemSteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"

namespace templ::audio {

engine::Tween FadeVolume(engine::AudioSource& source, float to, float duration, const engine::Object& owner) {
    // Volume and pitch fades share the source as their target, so starting either one also ends
    // the other where it stands.
    engine::Tweens::KillByTarget(source);
    return engine::TweenVolume(source, to, duration).SetLink(owner);
}

engine::Tween FadePitch(engine::AudioSource& source, float to, float duration, const engine::Object& owner) {
    engine::Tweens::KillByTarget(source);
    return engine::TweenPitch(source, to, duration).SetLink(owner);
}

engine::AudioClip* RandomOtherClip(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                   engine::AudioClip* current) {
    std::vector<engine::AudioClip*> live;
    // Destroyed clips enter the list as null; the filter below drops them.
    for (const auto& clip : clips)
        live.push_back(clip.Get());
    // Repeated entries weigh more: from A, B, B, C with A current, B comes up two times in three.
    engine::AudioClip* pick = IEnumerableExtensions::GetRandom<engine::AudioClip*>(
        live, [current](engine::AudioClip* const& clip) { return clip && clip != current; });
    return pick ? pick : current;
}

engine::AudioClip* FirstClip(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    return clips.empty() ? nullptr : clips.front().Get();
}

} // namespace templ::audio

/*
 * Forwards each call to the current engine's TweenManager, looked up afresh every time, so no
 * state is kept here and calls follow whichever engine is current.
 */
#include "engine/tween/Tweens.h"

namespace engine {

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return TweenManager::Current().Float(from, to, duration, std::move(onValue));
}

Sequence Tweens::NewSequence() {
    return TweenManager::Current().NewSequence();
}

int Tweens::KillById(const TweenId& id, bool complete) {
    return TweenManager::Current().KillById(id, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
int Tweens::CompleteById(const TweenId& id) {
    return TweenManager::Current().CompleteById(id);
}
int Tweens::PlayById(const TweenId& id) {
    return TweenManager::Current().PlayById(id);
}
int Tweens::PauseById(const TweenId& id) {
    return TweenManager::Current().PauseById(id);
}
int Tweens::PlayAll() {
    return TweenManager::Current().PlayAll();
}
int Tweens::PauseAll() {
    return TweenManager::Current().PauseAll();
}
bool Tweens::IsTweening(const TweenId& id, bool alsoPaused) {
    return TweenManager::Current().IsTweening(id, alsoPaused);
}

void Tweens::Init() {
    TweenManager::Current().ResetDefaults();
}
// Passes the ease alone, so both ease parameters fall back to NaN, replacing any set earlier on
// the manager. Unset and Custom are stored as OutQuad.
void Tweens::SetDefaultEase(Ease ease) {
    TweenManager::Current().SetDefaultEase(ease);
}
Ease Tweens::DefaultEase() {
    return TweenManager::Current().DefaultEase();
}
// Negative counts are taken as 0. For 200 tweens and 40 sequences the manager reserves 240 active
// slots and 60 pending ones.
void Tweens::SetCapacity(int tweens, int sequences) {
    TweenManager::Current().SetCapacity(tweens, sequences);
}

} // namespace engine

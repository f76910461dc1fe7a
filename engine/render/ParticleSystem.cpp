/*
 * Keeps a particle system as one remaining lifetime per live particle and moves it on frame by
 * frame. Update starts a pending auto play, scales the frame time and hands it to Simulate, which
 * ages the particles, emits new ones and then settles the playing and emitting flags. Play, Stop,
 * Pause and Clear only change those flags or empty the list, for one system or its whole family.
 * New particles from the rate and from Emit both go through AddParticles, which keeps the cap.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !HasGameObject()) return {this};
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending = false;
        if (!ps->HasGameObject() || !ps->GetGameObject().ActiveInHierarchy()) continue;
        // Resuming lifts the pause and nothing else, so the emission cycle and the carried
        // fraction go on from where they stood.
        if (ps->paused) {
            ps->paused = false;
            continue;
        }
        if (ps->playing) continue;
        ps->playing = true;
        ps->emitting = true;
        ps->cycleTime = 0.0;
        ps->emitCarry = 0.0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending = false;
        ps->ResetPlayback();
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending = false;
        if (ps->playing || !ps->particles.empty()) ps->paused = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending = false;
        ps->particles.clear();
    }
}

void ParticleSystem::AddParticles(int count) {
    if (count <= 0) return;
    // The live count can exceed maxParticles after the setting is lowered, hence the floor at 0.
    // With 995 alive and a maximum of 1000, a request for 20 adds 5 and raises emitted by 5; the
    // other 15 are dropped, not queued.
    int room = std::max(0, main.maxParticles - static_cast<int>(particles.size()));
    int n = std::min(count, room);
    particles.insert(particles.end(), static_cast<size_t>(n), main.startLifetime);
    emitted += n;
}

void ParticleSystem::Emit(int count) {
    AddParticles(count);
}

void ParticleSystem::OnEnable() {
    autoPlayPending = main.playOnAwake;
}

void ParticleSystem::ResetPlayback() {
    playing = false;
    paused = false;
    emitting = false;
    cycleTime = 0.0;
    emitCarry = 0.0;
}

void ParticleSystem::OnDisable() {
    autoPlayPending = false;
    ResetPlayback();
    particles.clear();
}

void ParticleSystem::Update() {
    if (autoPlayPending) {
        autoPlayPending = false;
        if (main.playOnAwake) Play(false);
    }
    float dt = main.useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Simulate(float seconds) {
    if (paused || seconds <= 0.0f) return;
    for (float& left : particles)
        left -= seconds;
    std::erase_if(particles, [](float left) { return left <= 1e-6f; });

    if (playing && emitting) {
        double step = seconds;
        // The last step of a non-looping cycle emits only for the time left. At 4.9 of 5 seconds,
        // a 0.2 second step counts as 0.1, while cycleTime still takes the full step and so passes
        // the end.
        if (!main.loop) step = std::min(step, std::max(0.0, static_cast<double>(main.duration) - cycleTime));
        cycleTime += seconds;
        if (main.loop && main.duration > 0.0f)
            cycleTime = std::fmod(cycleTime, static_cast<double>(main.duration));
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // At 10 a second, a 0.25 second step makes 2.5: two particles now and 0.5 carried to
            // the next step.
            emitCarry += emission.rateOverTime * step;
            // Rate x time lands a hair under whole counts in float; that still counts as reached.
            int n = static_cast<int>(std::floor(emitCarry + 1e-6));
            emitCarry = std::max(0.0, emitCarry - n);
            AddParticles(n);
        }
        if (!main.loop && cycleTime >= main.duration - 1e-6) emitting = false;
    }
    // Tested after emission, so particles added in this very step keep the system playing until
    // they die.
    if (playing && !emitting && particles.empty()) playing = false;
}

} // namespace engine

#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The settings of a particle system, grouped as the authoring tools group them. Plain values: read and
// written directly (ps.Emission().rateOverTime = 30).
struct ParticleMainModule {
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White;
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second while emitting (the constant of the rate, also called its multiplier).
    float rateOverTime = 10.0f;
};

struct ParticleNoiseModule {
    bool enabled = false;
    float strength = 1.0f;
    float frequency = 0.5f;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Particles as counts: how many live, how many were emitted, whether it plays and emits. Positions are left
// to a later view.
//
// Stepping happens in the system's own Update (so only while it is active and enabled) by the scaled frame
// time (unscaled with main.useUnscaledTime) x main.simulationSpeed. Each step first ages the live particles
// (each lives main.startLifetime seconds), then, while emitting, adds rateOverTime x step particles
// (fractions carry over), never more than main.maxParticles alive. A non-looping system stops emitting after
// main.duration and stops playing once its last particle has died.
//
// Play, Stop, Pause and Clear act on the system and, with withChildren, on every particle system below it.
// Play skips systems whose object is inactive. Stop with StopEmitting lets the live particles live out;
// IsPlaying is false from the Stop on, IsAlive while particles remain. Emit(n) adds n particles at once,
// playing or not.
//
// Play-on-awake: once enabled, a system with main.playOnAwake starts playing at its first step unless Play,
// Stop or Clear was called in between, so builders can still change the setting. Disabling stops and
// clears it.
class ParticleSystem : public Behaviour {
public:
    ParticleMainModule& Main() { return main; }
    const ParticleMainModule& Main() const { return main; }
    ParticleEmissionModule& Emission() { return emission; }
    const ParticleEmissionModule& Emission() const { return emission; }
    ParticleNoiseModule& Noise() { return noise; }
    const ParticleNoiseModule& Noise() const { return noise; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsEmitting() const { return playing && !paused && emitting; }
    bool IsStopped() const { return !playing && !paused && particles.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds left of each live particle; the view places and fades them by age.
    const std::vector<float>& ParticleLifetimesLeft() const { return particles; }
    // Every particle ever emitted by this system (Emit and the rate), since it was made.
    long EmittedCount() const { return emitted; }
    // Seconds into the current emission cycle.
    float Time() const { return static_cast<float>(cycleTime); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the simulation on by this many seconds (already scaled by simulation speed).
    void Simulate(float seconds);

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void AddParticles(int count);
    // Back to not playing, with the emission cycle at its start; live particles stay.
    void ResetPlayback();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleNoiseModule noise;

    bool playing = false;
    bool paused = false;
    bool emitting = false;
    bool autoPlayPending = false;
    double cycleTime = 0.0;
    double emitCarry = 0.0;
    long emitted = 0;
    std::vector<float> particles; // seconds left of each live particle
};

} // namespace engine

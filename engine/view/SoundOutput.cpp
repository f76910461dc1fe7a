/*
 * Opens an SDL audio device in queue mode and pushes each step's mixed samples to it. The device
 * number doubles as the state: zero means silent, with nothing left to close.
 */
#include "engine/view/SoundOutput.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SoundOutput::SoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SoundOutput: no audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = ClipSynth::sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback is given, which is what allows SDL_QueueAudio. Allowing no changes makes SDL
    // convert if the hardware wants another format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        Log::Warning(std::string("SoundOutput: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused, so playback has to be started.
    SDL_PauseAudioDevice(device, 0);
}

SoundOutput::~SoundOutput() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Step(double seconds) {
    // Mixed before the device check, so the mixdown is stepped even when nothing can be heard.
    const std::vector<int16_t> samples = mixdown.Mix(seconds);
    if (!device || samples.empty()) return;
    // Bytes for a quarter second of stereo 16-bit sound: at 48000 samples a second, 12000 x 2 x 2
    // = 48000.
    constexpr Uint32 most = ClipSynth::sampleRate / 4 * 2 * sizeof(int16_t); // a quarter second
    if (SDL_GetQueuedAudioSize(device) > most) return;
    SDL_QueueAudio(device, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
}

} // namespace engine

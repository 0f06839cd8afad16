/*
 * Opens SDL's default output, on the caller's thread or on a worker, and feeds it from
 * AudioSystem::Render. The globals have no lock of their own: each public call joins the worker
 * first and so sees its finished results. Both success and failure are passed on through
 * AudioSystem::SetOutput.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <thread>

#include "platform/audio/AudioSystem.h"

namespace hexmoor::platform {

namespace {

std::thread g_opener;
SDL_AudioDeviceID g_device = 0;
int g_sampleRate = 0;
std::string g_driver;

void SDLCALL Pull(void*, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a buffer of 1024 frames arrives as 8192 bytes.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    AudioSystem::Get().Render(reinterpret_cast<float*>(stream), frames, g_sampleRate);
}

void WaitForOpener() {
    if (g_opener.joinable()) g_opener.join();
}

bool OpenNow() {
    if (g_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        AudioSystem::Get().SetOutput(false, std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    g_driver = current ? current : "";
    if (g_driver == "dummy") {
        // Balances the successful SDL_InitSubSystem above, because SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        AudioSystem::Get().SetOutput(false, "no audio device: SDL's dummy audio driver");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioDevice::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = AudioDevice::kBufferFrames;
    want.callback = Pull;
    SDL_AudioSpec have{};
    // Only the rate may differ from ours; SDL converts anything else.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!g_device) {
        AudioSystem::Get().SetOutput(false, std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must be set before the device is unpaused: SDL opens devices paused, and Pull passes this
    // rate to Render from the first callback on.
    g_sampleRate = have.freq;
    SDL_PauseAudioDevice(g_device, 0);
    AudioSystem::Get().SetOutput(true, "the " + g_driver + " audio driver at " + std::to_string(g_sampleRate) + " Hz");
    return true;
}

}  // namespace

bool AudioDevice::Open() {
    WaitForOpener();
    return OpenNow();
}

void AudioDevice::OpenInBackground() {
    WaitForOpener();
    if (g_device) return;
    // Comes before the thread starts, so the worker's SetOutput is certain to follow it and has
    // the last word.
    AudioSystem::Get().ExpectOutput("the sound card, being opened");
    g_opener = std::thread([] {
        OpenNow();
        // SDL keeps per-thread data (its error text) for threads it did not start: free it here.
        SDL_TLSCleanup();
    });
}

void AudioDevice::Close() {
    WaitForOpener();
    if (!g_device) return;
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioSystem::Get().SetOutput(false, "the audio device was closed", true);
}

int AudioDevice::sampleRate() {
    WaitForOpener();
    return g_sampleRate;
}
std::string AudioDevice::driver() {
    WaitForOpener();
    return g_driver;
}

}  // namespace hexmoor::platform

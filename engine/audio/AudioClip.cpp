/*
 * Builds mono 16-bit clips from raw samples, WAV files, silence or generated notes. Each path ends
 * in FromSamples, which hands out the id that devices use as a cache key. Load decodes with SDL
 * and converts to mono but keeps the file's sample rate, so matching the output rate is left to
 * the device. Tone and Silence produce samples at SAMPLE_RATE.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, std::vector<int16_t> samples) {
    // Ids count up from 1 across all threads. A clip built without FromSamples keeps id 0 and
    // would share cache entries with others like it.
    static std::atomic<uint64_t> next{1};
    auto clip = std::make_shared<AudioClip>();
    clip->id = next.fetch_add(1);
    clip->name = std::move(name);
    clip->sampleRate = sampleRate > 0 ? sampleRate : SAMPLE_RATE;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    auto path = Resources::Resolve(assetPath);
    if (!path || !Resources::Exists(assetPath)) {
        Log::Warning("Audio clip not found: " + assetPath);
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On success SDL owns the buffer, so each path below must release it with SDL_FreeWAV.
    if (!SDL_LoadWAV(path->string().c_str(), &spec, &buffer, &length)) {
        Log::Warning("Audio clip unreadable: " + assetPath + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // Convert whatever the file holds to mono signed 16-bit at its own rate.
    SDL_AudioCVT cvt;
    std::vector<int16_t> samples;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        Log::Warning("Audio clip format not supported: " + assetPath);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the input. 1000 bytes of 8-bit mono, for instance, grow to 2000 bytes at 16
    // bits.
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("Audio clip conversion failed: " + assetPath);
        return nullptr;
    }
    // len_cvt is filled in only by a conversion; a file already in the target format keeps its
    // original length.
    const int bytes = cvt.needed ? cvt.len_cvt : int(length);
    // Two bytes make a sample; an odd last byte is dropped.
    samples.resize(size_t(bytes) / 2);
    std::memcpy(samples.data(), work.data(), samples.size() * 2);
    return FromSamples(assetPath, spec.freq, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
    // Negative lengths count as 0 and give a clip with no samples.
    return FromSamples(std::move(name), SAMPLE_RATE, std::vector<int16_t>(size_t(std::max(seconds, 0.f) * SAMPLE_RATE)));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, const ToneSpec& spec) {
    // The lower limit gives each note at least 44 samples. The default 0.15 s makes 6615.
    const size_t perNote = size_t(std::max(spec.noteSeconds, 0.001f) * SAMPLE_RATE);
    // Full volume peaks at 32000, just inside the 16-bit limit of 32767. The default 0.4 gives
    // 12800.
    const float peak = std::clamp(spec.volume, 0.f, 1.f) * 32000.f;
    // Short fades at both ends of every note keep the tones free of clicks.
    const size_t fade = std::min(perNote / 4, size_t(SAMPLE_RATE / 200));
    std::vector<int16_t> out;
    out.reserve(perNote * spec.notes.size());
    // Counted in cycles and carried over from note to note, so the wave continues where the last
    // note left it. Rests do not advance it.
    double phase = 0;
    for (float hz : spec.notes) {
        for (size_t i = 0; i < perNote; ++i) {
            float v = 0;
            if (hz > 0) {
                phase += double(hz) / SAMPLE_RATE;
                // The fraction is the position within the current cycle, 0 up to 1. The triangle
                // runs from -1 at 0 through 0 at 0.25 to 1 at 0.5, then back down.
                const double p = phase - std::floor(phase);
                switch (spec.wave) {
                    case Waveform::Sine: v = float(std::sin(p * 2 * 3.14159265358979)); break;
                    case Waveform::Square: v = p < 0.5 ? 0.6f : -0.6f; break;
                    case Waveform::Triangle: v = float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p); break;
                }
            }
            float env = 1;
            if (fade > 0) {
                // With 6615 samples the fade is 220 long: the gain climbs from 0 at the first
                // sample to 1 at sample 220, and falls to 1/220 at the last one.
                if (i < fade) env = float(i) / float(fade);
                else if (i + fade > perNote) env = float(perNote - i) / float(fade);
            }
            out.push_back(int16_t(v * env * peak));
        }
    }
    return FromSamples(std::move(name), SAMPLE_RATE, std::move(out));
}

}  // namespace engine

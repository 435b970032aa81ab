#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle };

// A generated placeholder sound: notes (Hz, 0 = rest) played one after another.
struct ToneSpec {
    std::vector<float> notes;
    float noteSeconds = 0.15f;
    float volume = 0.4f;  // 0..1 peak
    Waveform wave = Waveform::Sine;
};

// Decoded sound: mono 16-bit samples. Shared read-only between sources.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    std::string name;
    int sampleRate = SAMPLE_RATE;
    std::vector<int16_t> samples;

    float Length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
    // Never reused; devices key their caches by it.
    uint64_t Id() const { return id; }

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, std::vector<int16_t> samples);
    // A WAV asset by path under the assets root; null (and a warning) when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);
    static std::shared_ptr<AudioClip> Tone(std::string name, const ToneSpec& spec);

private:
    uint64_t id = 0;
};

}  // namespace engine

#include "engine/audio/SoundTable.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

const char* const SoundTable::ASSET = "audio/sounds.json";

namespace {
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
}  // namespace

SoundTable& SoundTable::Default() {
    static SoundTable table = [] {
        auto j = Resources::LoadJson(ASSET);
        if (!j) {
            Log::Error(std::string("Sound table missing: ") + ASSET);
            return SoundTable{};
        }
        std::string error;
        SoundTable t = FromJson(*j, &error);
        if (!error.empty()) Log::Error(std::string("Sound table ") + ASSET + " is invalid: " + error);
        return t;
    }();
    return table;
}

SoundTable SoundTable::FromJson(const nlohmann::json& j, std::string* error) {
    SoundTable t;
    try {
        for (auto& s : j.at("sounds")) {
            SoundEntry e;
            e.id = s.at("id").get<std::string>();
            const std::string kind = s.value("kind", std::string("effect"));
            e.kind = kind == "music" ? SoundKind::Music : kind == "voice" ? SoundKind::Voice : SoundKind::Effect;
            e.group = s.value("group", std::string(e.kind == SoundKind::Music   ? "Music"
                                                   : e.kind == SoundKind::Voice ? "Voice"
                                                                                : "Effects"));
            e.loop = s.value("loop", e.kind == SoundKind::Music);
            if (auto tone = s.find("tone"); tone != s.end() && tone->is_object()) {
                e.tone.notes = tone->value("notes", std::vector<float>{});
                e.tone.noteSeconds = tone->value("noteSeconds", e.tone.noteSeconds);
                e.tone.volume = tone->value("volume", e.tone.volume);
                const std::string wave = tone->value("wave", std::string("sine"));
                e.tone.wave = wave == "square" ? Waveform::Square : wave == "triangle" ? Waveform::Triangle : Waveform::Sine;
            } else {
                e.tone = ToneForId(e.id);
            }
            t.entries.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        t.entries.clear();
    }
    return t;
}

const SoundEntry* SoundTable::Find(const std::string& id) const {
    for (auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

const char* SoundTable::FolderOf(SoundKind kind) { return kind == SoundKind::Music ? "Music" : "Sfx"; }

ToneSpec SoundTable::ToneForId(const std::string& id) {
    static const int PENTATONIC[] = {0, 2, 4, 7, 9};
    const uint32_t h = Fnv1a(id);
    auto note = [&](uint32_t bits) {
        const int step = PENTATONIC[bits % 5] + 12 * int((bits / 5) % 2);
        return 440.f * std::pow(2.f, float(step) / 12.f);
    };
    ToneSpec t;
    t.notes = {note(h & 0xFF), note((h >> 8) & 0xFF)};
    t.noteSeconds = 0.09f;
    t.volume = 0.35f;
    return t;
}

std::shared_ptr<const AudioClip> SoundTable::Clip(const std::string& id) {
    if (auto it = clips.find(id); it != clips.end()) return it->second;
    const SoundEntry* e = Find(id);
    const std::string wav = std::string("audio/") + FolderOf(e ? e->kind : SoundKind::Effect) + "/" + id + ".wav";
    std::shared_ptr<const AudioClip> clip;
    if (Resources::Exists(wav)) clip = AudioClip::Load(wav);
    if (!clip) {
        const ToneSpec tone = e ? e->tone : ToneForId(id);
        clip = tone.notes.empty() ? AudioClip::Silence(id, 1.f) : AudioClip::Tone(id, tone);
    }
    clips[id] = clip;
    return clip;
}

}  // namespace engine

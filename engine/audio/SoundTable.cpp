/*
 * Reads a JSON list of sounds into entries and hands out one playable clip per id. FromJson checks
 * each entry and fills gaps with defaults that depend on the sound's kind, and Clip later looks an
 * id up in those entries. Clip prefers a WAV from the resources, then the entry's tone, then a
 * tone hashed from the id. Results stay in the clip cache, so later calls return the same object.
 */
#include "engine/audio/SoundTable.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

const char* const SoundTable::ASSET = "audio/sounds.json";

namespace {
// Reading bytes as unsigned keeps ids with non-ASCII characters hashing alike whether plain char
// is signed or not. The multiplication wraps at 32 bits by design.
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
        // FromJson writes to the string only when something was left out, so an empty one means
        // the list was read without dropping an entry.
        if (!error.empty()) Log::Error(std::string("Sound table ") + ASSET + " is invalid: " + error);
        return t;
    }();
    return table;
}

SoundTable SoundTable::FromJson(const nlohmann::json& j, std::string* error, const std::string& sourceName) {
    SoundTable t;
    const JsonSource file{sourceName};
    const auto* sounds = JsonFind(j, "sounds");
    if (!sounds || !sounds->is_array()) {
        file.Problem("sounds", sounds ? "is not a list" : "is missing", "no sounds");
        if (error) *error = "no list of sounds";
        return t;
    }
    size_t dropped = 0;
    for (size_t i = 0; i < sounds->size(); ++i) {
        const auto& s = (*sounds)[i];
        // The index is the place in the JSON list, dropped entries included, so it can differ from
        // the place in `entries`.
        const auto source = file.Entry(i);
        auto id = JsonRequire<std::string>(s, "id", source);
        if (!id) {
            ++dropped;
            continue;
        }
        SoundEntry e;
        e.id = std::move(*id);
        const std::string kind = JsonRead<std::string>(s, "kind", "effect", source);
        // Any other text falls back to Effect without a message here; the group and loop defaults
        // below follow from this choice.
        e.kind = kind == "music" ? SoundKind::Music : kind == "voice" ? SoundKind::Voice : SoundKind::Effect;
        e.group = JsonRead<std::string>(s, "group",
                                        e.kind == SoundKind::Music   ? "Music"
                                        : e.kind == SoundKind::Voice ? "Voice"
                                                                     : "Effects",
                                        source);
        e.loop = JsonRead(s, "loop", e.kind == SoundKind::Music, source);
        if (const auto* tone = JsonFind(s, "tone"); tone && tone->is_object()) {
            e.tone.notes = JsonReadList<float>(*tone, "notes", {}, source);
            // Notes above what a speaker plays are left out; zero or less stays a rest.
            std::erase_if(e.tone.notes, [](float hz) { return hz > MAX_TONE_HZ; });
            e.tone.noteSeconds = JsonReadInRange(*tone, "noteSeconds", e.tone.noteSeconds, 0.f, MAX_NOTE_SECONDS, source);
            // A tone is made in memory, so its length is held to a minute.
            if (e.tone.noteSeconds > 0 && float(e.tone.notes.size()) * e.tone.noteSeconds > MAX_TONE_SECONDS) {
                source.Problem("tone", "is longer than a minute", "cut short");
                // Rounding down keeps the tone within the limit: 200 notes of 0.5 s last 100 s and
                // are cut to 60 / 0.5 = 120 notes. The test for a positive length above also
                // prevents a division by zero.
                e.tone.notes.resize(size_t(MAX_TONE_SECONDS / e.tone.noteSeconds));
            }
            e.tone.volume = JsonReadInRange(*tone, "volume", e.tone.volume, 0.f, 1.f, source);
            const std::string wave = JsonRead<std::string>(*tone, "wave", "sine", source);
            e.tone.wave = wave == "square" ? Waveform::Square : wave == "triangle" ? Waveform::Triangle : Waveform::Sine;
        } else {
            // The same tone Clip gives an unlisted id, so listing a sound without a tone does not
            // change its placeholder.
            e.tone = ToneForId(e.id);
        }
        t.entries.push_back(std::move(e));
    }
    if (error && dropped) *error = std::to_string(dropped) + " sound(s) left out";
    return t;
}

const SoundEntry* SoundTable::Find(const std::string& id) const {
    // With duplicate ids the first entry wins. The pointer refers into `entries` and is valid only
    // while this table keeps them.
    for (auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

const char* SoundTable::FolderOf(SoundKind kind) { return kind == SoundKind::Music ? "Music" : "Sfx"; }

ToneSpec SoundTable::ToneForId(const std::string& id) {
    static const int PENTATONIC[] = {0, 2, 4, 7, 9};
    const uint32_t h = Fnv1a(id);
    auto note = [&](uint32_t bits) {
        // Picks one of five scale steps, then one of two octaves. For bits = 7, 7 % 5 picks step 4
        // and 7 / 5 = 1 adds 12, giving 16 semitones above 440 Hz, about 1109 Hz.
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
    // Covers both an absent WAV and a load that gave no clip. An entry whose note list is empty
    // becomes silence instead of a tone.
    if (!clip) {
        const ToneSpec tone = e ? e->tone : ToneForId(id);
        clip = tone.notes.empty() ? AudioClip::Silence(id, 1.f) : AudioClip::Tone(id, tone);
    }
    clips[id] = clip;
    return clip;
}

}  // namespace engine

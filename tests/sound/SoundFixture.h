/*
 * Lets a sound test create a manager, give it short silent effects and read back what reached the
 * recording device or the log. MakeManager comes first, since Effect stores its asset in the
 * manager it is given.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/sound/SoundManager.h"
#include "tests/support/AudioFixture.h"

namespace soundtest {

using Kind = engine::RecordingAudioDevice::Kind;

// A recording audio device, the sound manager and authored test effects.
class SoundTest : public testsupport::RecordingAudioTest {
protected:
    Keldrun::SoundManager* MakeManager(const std::string& name = "SoundManager") {
        return engine::GameObject::Create(name)->AddComponent<Keldrun::SoundManager>();
    }

    // An authored effect with one silent clip of its own name, put in the manager's cache.
    std::shared_ptr<Keldrun::SoundPropertyScriptable> Effect(Keldrun::SoundManager* m, const std::string& id,
                                                             float seconds, bool loop = false) {
        // The caller shares this asset with the manager, so a test can still change its fields
        // afterwards. The clip has the same name as the effect, so Count finds its plays under the
        // id.
        auto a = std::make_shared<Keldrun::SoundPropertyScriptable>();
        a->name = id;
        a->Audio.push_back(engine::AudioClip::Silence(id, seconds));
        a->Group = engine::Audio::Mixer()->FindGroup("Effects");
        a->Loop = loop;
        m->newSfxs.push_back(a);
        return a;
    }

    // Level and full text must both match; part of a line is not enough.
    bool HasLine(engine::LogLevel level, const std::string& text) const {
        return std::any_of(log.Lines().begin(), log.Lines().end(),
                           [&](const engine::LogLine& l) { return l.level == level && l.text == text; });
    }
    // Counts the device entries of one kind for one clip, over everything recorded so far.
    size_t Count(Kind kind, const std::string& clip) const {
        size_t n = 0;
        for (auto& e : device->Entries())
            if (e.kind == kind && e.clip == clip) ++n;
        return n;
    }
};

}  // namespace soundtest

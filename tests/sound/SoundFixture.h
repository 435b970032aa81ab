#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "foundation/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace soundtest {

using Kind = engine::RecordingAudioDevice::Kind;

// An engine on the manual clock whose sound goes to a recording device.
class SoundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::Reset();
        device = std::make_shared<engine::RecordingAudioDevice>();
        engine::Audio::SetDevice(device);
    }
    void TearDown() override {
        engine::Audio::Reset();
        EngineTest::TearDown();
    }

    Keldrun::SoundManager* MakeManager(const std::string& name = "SoundManager") {
        return engine::GameObject::Create(name)->AddComponent<Keldrun::SoundManager>();
    }

    // An authored effect with one silent clip of its own name, put in the manager's cache.
    std::shared_ptr<Keldrun::SoundPropertyScriptable> Effect(Keldrun::SoundManager* m, const std::string& id,
                                                             float seconds, bool loop = false) {
        auto a = std::make_shared<Keldrun::SoundPropertyScriptable>();
        a->name = id;
        a->Audio.push_back(engine::AudioClip::Silence(id, seconds));
        a->Group = engine::Audio::Mixer()->FindGroup("Effects");
        a->Loop = loop;
        m->newSfxs.push_back(a);
        return a;
    }

    bool HasLine(engine::LogLevel level, const std::string& text) const {
        return std::any_of(log.Lines().begin(), log.Lines().end(),
                           [&](const engine::LogLine& l) { return l.level == level && l.text == text; });
    }
    size_t Count(Kind kind, const std::string& clip) const {
        size_t n = 0;
        for (auto& e : device->Entries())
            if (e.kind == kind && e.clip == clip) ++n;
        return n;
    }

    std::shared_ptr<engine::RecordingAudioDevice> device;
};

}  // namespace soundtest

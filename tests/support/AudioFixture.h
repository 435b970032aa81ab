#pragma once
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// An engine on the manual clock whose sound goes to a recording device (link engine_audio).
class RecordingAudioTest : public EngineTest {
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

    std::shared_ptr<engine::RecordingAudioDevice> device;
};

}  // namespace testsupport

/*
 * Simulates clip playback with a clock and a few flags that Update advances once per frame.
 * Prepare and Play only record requests; Update completes the preparation, starts the clip, counts
 * unscaled time and raises the events. Title, colour and length are read from the sidecar during
 * Prepare.
 */
#include "engine/video/VideoPlayer.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

// Defaults go in first, so each early return leaves a usable card: "video/Logo.mp4" without a
// sidecar shows "Logo" on black for 3 seconds.
void VideoPlayer::ReadSidecar() {
    length = DEFAULT_LENGTH;
    cardText = std::filesystem::path(clipPath).stem().string();
    cardColor = Color::Black();
    const std::string sidecar = std::filesystem::path(clipPath).replace_extension(".json").generic_string();
    if (!Resources::Exists(sidecar)) return;
    auto j = Resources::LoadJson(sidecar);
    if (!j || !j->is_object()) return;
    const JsonSource source{sidecar};
    // An endless or zero-length clip would hold whatever waits for its end.
    length = JsonReadInRange(*j, "length", DEFAULT_LENGTH, 0.001, MAX_LENGTH, source);
    cardText = JsonRead(*j, "title", cardText, source);
    if (auto it = j->find("color"); it != j->end() && it->is_string()) {
        const std::string hex = it->get<std::string>();
        try {
            if (hex.size() == 6) cardColor = Color::FromRgb(uint32_t(std::stoul(hex, nullptr, 16)));
            else Log::Warning("Video card colour is not RRGGBB: " + sidecar);
        } catch (const std::exception&) {
            Log::Warning("Video card colour is not RRGGBB: " + sidecar);
        }
    }
}

void VideoPlayer::Prepare() {
    if (prepared || preparing) return;
    if (HasClip()) ReadSidecar();
    preparing = true;
}

void VideoPlayer::Play() {
    playRequested = true;
    if (!prepared) Prepare();
}

void VideoPlayer::Stop() {
    playing = false;
    playRequested = false;
    time = 0;
}

void VideoPlayer::Update() {
    if (preparing) {
        preparing = false;
        prepared = true;
        // Handlers run before the start check below, so a Play call made in one takes effect in
        // this same Update.
        prepareCompleted.Invoke(this);
        if (playOnAwake) playRequested = true;
    }
    if (prepared && playRequested && !playing) {
        playRequested = false;
        if (!HasClip()) return;
        playing = true;
        time = 0;
        started.Invoke(this);
        // Leaves the first frame at time 0; counting begins with the next Update.
        return;
    }
    if (!playing) return;
    time += Time::UnscaledDeltaTime();
    // The tolerance absorbs rounding in the summed frame times, which could otherwise cost one
    // extra frame.
    if (time + 1e-9 < length) return;
    if (isLooping) {
        // Keeps the overshoot so loops don't drift: with length 3.0, a time of 3.05 continues at
        // 0.05.
        time -= length;
    } else {
        playing = false;
        time = length;
    }
    // Raised after the state is settled, so for a clip that doesn't loop a handler sees IsPlaying
    // false and may call Play to run it again.
    loopPointReached.Invoke(this);
}

}  // namespace engine

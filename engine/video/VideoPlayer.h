#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace engine {

// Stand-in for video playback: we ship no video files, so a clip is a title card shown for
// the clip's length. The clip's card and length come from a JSON sidecar next to its path
// ("video/Logo.mp4" reads "video/Logo.json": {"length": s, "title": text, "color": "RRGGBB"}),
// else the defaults below. The renderer draws the card while `ShowsCard()`.
class VideoPlayer : public Component {
public:
    static constexpr double DEFAULT_LENGTH = 3.0;
    static constexpr double MAX_LENGTH = 3600;

    std::string clipPath;      // empty: no clip
    bool playOnAwake = true;   // plays by itself once prepared
    bool isLooping = false;

    bool HasClip() const { return !clipPath.empty(); }
    // Reads the clip's card; prepared on the next frame (as a real decoder would be later).
    void Prepare();
    bool IsPrepared() const { return prepared; }
    // Seconds; 0 without a clip.
    double ClipLength() const { return HasClip() ? length : 0; }

    // Prepares first when needed, and starts once prepared.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds played (real time).
    double PlaybackTime() const { return time; }

    const std::string& CardText() const { return cardText; }
    const Color& CardColor() const { return cardColor; }
    bool ShowsCard() const { return playing; }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    // The end of the clip (every pass when looping).
    Event<VideoPlayer*> loopPointReached;

    void Update() override;

private:
    void ReadSidecar();

    bool preparing = false;
    bool prepared = false;
    bool playRequested = false;
    bool playing = false;
    double time = 0;
    double length = DEFAULT_LENGTH;
    std::string cardText;
    Color cardColor = Color::Black();
};

}  // namespace engine

/*
 * Turns a component's fields into one request to SoundManagerStruct, which takes it from there; no
 * audio is handled here.
 */
#include "foundation/sound/PlaySound.h"

#include "foundation/sound/SoundManagerStruct.h"

namespace Keldrun {

void PlaySound::Awake() {
    if (PlayOnAwake) Play();
}

void PlaySound::Play() {
    if (Name.empty()) return;
    if (isMusic)
        SoundManagerStruct::PlayMusic(Name);
    else
        SoundManagerStruct::PlaySound(Name, true);
}

}  // namespace Keldrun

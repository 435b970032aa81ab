/*
 * Packs each sound request into one command and hands it to DataEvent::Notify, so callers need no
 * pointer to whatever plays it. The braces follow the field order SoundAction, Name, Volume,
 * IsAdditive, so reordering those fields means changing every helper.
 */
#include "foundation/sound/SoundManagerStruct.h"

#include "foundation/framework/DataEvent.h"

namespace Keldrun {

using Action = SoundManagerStruct::SoundActions;

void SoundManagerStruct::Trigger(const SoundManagerStruct& command) { DataEvent::Notify(command); }

void SoundManagerStruct::PlayMusic(const std::string& name) { Trigger({Action::Music, name, 0, false}); }

// The flag is dropped and true is sent, so PlaySound(name, false) raises the same command as
// PlaySound(name).
void SoundManagerStruct::PlaySound(const std::string& name, bool /*isAdditive*/) {
    Trigger({Action::Sound, name, 0, true});
}

void SoundManagerStruct::PlayVoice(const std::string& name, bool isAdditive) {
    Trigger({Action::Voice, name, 0, isAdditive});
}

void SoundManagerStruct::ChangeMusicVolume(float volume) { Trigger({Action::ChangeMusicVolume, {}, volume, false}); }

void SoundManagerStruct::ChangeSoundVolume(float volume) { Trigger({Action::ChangSoundVolume, {}, volume, false}); }

void SoundManagerStruct::ChangeSnapshot(const std::string& name) { Trigger({Action::Snapshot, name, 0, false}); }

}  // namespace Keldrun

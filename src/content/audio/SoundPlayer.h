#pragma once

#include <string>

#include "runtime/audio/AudioClip.h"

namespace ragshot::rt {
class GameObject;
}
namespace ragshot::engine {
class AudioPlay;
}

namespace ragshot::content {

// Puts a sound on `host`: an audio source holding `clip` at `volume` (not playing on its own)
// and the sound player that plays it only while the sound switch is on.
engine::AudioPlay* AddSoundPlayer(rt::GameObject* host, rt::AudioClipPtr clip, float volume = 1);
// The same with a sound of the bank, by name.
engine::AudioPlay* AddSoundPlayer(rt::GameObject* host, const std::string& bankSound,
                                  float volume = 1);

}  // namespace ragshot::content

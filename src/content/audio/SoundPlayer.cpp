/*
 * Gives a host object what it needs to make a sound: a source that holds the clip, and a player
 * that is handed that source and the shared sound switch. The overload that takes a name looks the
 * clip up in the bank and then follows the same path.
 */
#include "content/audio/SoundPlayer.h"

#include <exception>

#include "content/audio/SoundBank.h"
#include "content/data/DataAssets.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

engine::AudioPlay* AddSoundPlayer(rt::GameObject* host, rt::AudioClipPtr clip, float volume) {
  auto* source = host->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(std::move(clip));
  source->SetVolume(volume);
  auto* player = host->AddComponent<engine::AudioPlay>();
  player->_source = source;
  try {
    // A failed lookup throws before the assignment, so _info keeps its initial value and the
    // finished player is still returned.
    player->_info = data::AssetDatabase::Get<engine::SenserInfo>(assets::kSoundInfo);
  } catch (const std::exception&) {
    // No sound switch in this game's data: the player stays silent.
  }
  return player;
}

engine::AudioPlay* AddSoundPlayer(rt::GameObject* host, const std::string& bankSound,
                                  float volume) {
  return AddSoundPlayer(host, SoundBank::Get(bankSound), volume);
}

}  // namespace ragshot::content

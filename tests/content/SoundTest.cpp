/*
 * Checks the game's sound against its real assets: the WAV files match their recipes, the switch
 * governs the music, buttons, wins, losses and hostages have their clips, and a level played by
 * the bot stays under the mixer's ceiling. The fixture drops cached assets and clips first; a test
 * that needs a scene then calls Load or starts the bot. Where music or clicks matter, the sound
 * switch is set before that. Results are read from live audio sources or from the captured mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Bot.h"
#include "content/AutoplayWorld.h"
#include "content/Content.h"
#include "content/audio/SoundBank.h"
#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/character/CharacterAudio.h"
#include "game/character/Enemy.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/ButtonClickAudio.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/MainCanvasManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Application.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot {
namespace {

using content::SoundBank;
const std::string kAssets = RAGSHOT_SOURCE_ASSETS;

template <class T>
T* Find() {
  auto all = rt::FindObjectsOfType<T>(true);
  // An empty result gives null, because front() on an empty vector is undefined.
  return all.empty() ? nullptr : all.front();
}

// The shipped game, headless, on its first level.
struct Sound : ::testing::Test {
  test::AutoplayWorld a;
  void SetUp() override {
    rt::Application::SetAssetsPath(kAssets);
    // Both caches are static and outlive the fixture, so leftovers of an earlier test are dropped
    // before this one loads its own.
    data::AssetDatabase::Clear();
    SoundBank::Clear();
  }
  void TearDown() override { SoundBank::Clear(); }
  void Load() {
    ASSERT_TRUE(test::RegisterPlayableGame());
    a.world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    a.world.w.Step(5);
  }
  static std::shared_ptr<engine::SenserInfo> SoundSwitch() {
    return data::AssetDatabase::Get<engine::SenserInfo>(content::assets::kSoundInfo);
  }
};

// The files the game reads are what the sound tool renders now: a recipe changed without
// running ragshot_sounds shows here.
TEST_F(Sound, ShippedSoundFilesAreTheirRecipes) {
  for (const std::string& name : SoundBank::Names()) {
    SCOPED_TRACE(name);
    auto shipped = rt::AudioClip::LoadWav(kAssets + "/sounds/" + name + ".wav");
    ASSERT_TRUE(shipped) << "run build/release/ragshot_sounds";
    auto fresh = SoundBank::Render(name);
    ASSERT_EQ(shipped->frequency(), fresh->frequency());
    ASSERT_EQ(shipped->samples(), fresh->samples());
    float worst = 0;
    for (int64_t i = 0; i < fresh->samples(); ++i)
      worst = std::max(worst, std::fabs(shipped->Sample(i, 0) - fresh->Sample(i, 0)));
    // Two steps on a signed 16-bit scale, about 0.00006, leave room for rounding in the file but
    // not for a changed recipe.
    EXPECT_LT(worst, 2.0f / 32767);
  }
  EXPECT_EQ(SoundBank::Get("no-such-sound"), nullptr);
}

TEST_F(Sound, MusicFollowsTheSwitchLiveAndEveryPartHasItsSound) {
  SoundSwitch()->SetEnable(true);
  Load();
  rt::GameObject* musicGo = rt::GameObject::Find("Music");
  ASSERT_NE(musicGo, nullptr);
  auto* music = musicGo->GetComponent<rt::AudioSource>();
  EXPECT_EQ(music->clip(), SoundBank::Get(SoundBank::kMusic));
  EXPECT_TRUE(music->isPlaying());
  SoundSwitch()->SetEnable(false);
  // No frame is stepped between the switch and the check, so the music must react inside SetEnable
  // itself.
  EXPECT_FALSE(music->isPlaying()) << "off stops it at once";
  SoundSwitch()->SetEnable(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), 0.1f) << "on starts it from the top";

  int buttons = 0;
  for (rt::Button* b : rt::FindObjectsOfType<rt::Button>(true)) {
    auto* click = b->GetComponent<engine::ButtonClickAudio>();
    if (!click) continue;  // a screen that does not use the house buttons
    // Counted so that a scene without such buttons cannot pass through an empty loop; at least six
    // are wanted below.
    ++buttons;
    ASSERT_NE(click->_audioPlayButton, nullptr) << b->gameObject()->name();
    EXPECT_EQ(click->_audioPlayButton->_source->clip(), SoundBank::Get(SoundBank::kClick));
  }
  EXPECT_GE(buttons, 6);

  GameManager* game = main::level::LevelsManager::gameLevel.level->sceneContainer.gameManager;
  ASSERT_NE(game->_winAudio, nullptr);
  EXPECT_EQ(game->_winAudio->_source->clip(), SoundBank::Get(SoundBank::kWin));
  auto* canvas = Find<main::ui::MainCanvasManager>();
  ASSERT_NE(canvas->_loseAudio, nullptr);
  EXPECT_EQ(canvas->_loseAudio->_source->clip(), SoundBank::Get(SoundBank::kLose));
  game->MakeFailed();
  EXPECT_TRUE(canvas->_loseAudio->_source->isPlaying());
}

TEST_F(Sound, AButtonThatClosesItsOwnScreenStillClicks) {
  SoundSwitch()->SetEnable(true);
  Load();
  data::AssetDatabase::Get<main::GameData>(content::assets::kGameData)->SetKeys(3);
  auto* prizes = Find<main::ui::KeyPrizePanel>();
  ASSERT_NE(prizes, nullptr);
  prizes->Show();
  for (int box = 0; box < 3; ++box) prizes->OpenBox(box);  // the three keys spent: CLOSE shows
  a.world.w.Step(2);
  rt::Button* close = prizes->_closePanel;
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->isActiveAndEnabled());
  // Emptied so that the search at the end sees just what the press writes.
  a.world.w.log.clear();
  close->onClick.Invoke();
  EXPECT_FALSE(close->isActiveAndEnabled()) << "the screen went";
  auto* click = close->GetComponent<engine::ButtonClickAudio>();
  ASSERT_NE(click, nullptr);
  ASSERT_NE(click->_audioPlayButton, nullptr);
  // The button is inactive by now, so the sound has to come from a source that its closing does
  // not disable.
  EXPECT_TRUE(click->_audioPlayButton->_source->isPlaying());
  EXPECT_FALSE(a.world.w.Logged("Can not play a disabled audio source"));
}

TEST_F(Sound, AHostageGoesDownWithItsOwnSound) {
  Load();
  auto figures =
      main::level::LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>();
  ASSERT_FALSE(figures.empty());
  for (character::Enemy* e : figures) {
    CharacterAudio* audio = e->_audio.get();
    ASSERT_NE(audio, nullptr);
    // True for exactly one death sound that is the hostage clip. Comparing it with !IsBad() checks
    // both ways: a hostage must have that clip alone, and a bad figure must not be set up so.
    const bool hostageSound = audio->_deathSounds.size() == 1 &&
                              audio->_deathSounds.front() == SoundBank::Get(SoundBank::kHostageHit);
    EXPECT_EQ(hostageSound, !e->IsBad()) << e->gameObject()->name();
  }
}

// The bot plays the first shipped level with everything it makes recorded: music from the
// start, the win jingle and claim click at the end, and not one sample at full scale.
TEST_F(Sound, APlayedLevelSoundsRightAndNeverClips) {
  SoundSwitch()->SetEnable(true);
  auto& audio = rt::AudioSystem::Instance();
  // Capture starts before the bot does, so the first captured second covers the start of the
  // music.
  audio.StartCapture(a.world.w.dataDir + "/level.wav");
  app::Bot::Options o;
  o.levels = 1;
  a.Start(o);
  ASSERT_TRUE(a.RunUntilDone(120));
  const std::vector<float> mix = audio.captured();
  ASSERT_TRUE(audio.StopCapture());
  // Two interleaved channels at 44100 samples a second: 5 seconds are 441000 values.
  ASSERT_GT(mix.size(), 2u * 44100 * 5);
  float peak = 0;
  double first = 0;  // energy of the first second: music plays before any shot
  for (size_t i = 0; i < mix.size(); ++i) {
    peak = std::max(peak, std::fabs(mix[i]));
    if (i < 2 * 44100) first += static_cast<double>(mix[i]) * mix[i];
  }
  // The small margin absorbs float rounding at the ceiling; the lower bound after it stops a
  // silent mix from passing.
  EXPECT_LE(peak, rt::AudioMixer::kCeiling + 1e-6f);
  EXPECT_GT(peak, 0.3f);
  // Root mean square of the first 88200 values: squares summing to 8.82 would give exactly 0.01,
  // and the music must exceed that.
  EXPECT_GT(std::sqrt(first / (2 * 44100)), 0.01) << "no music";
}

}  // namespace
}  // namespace ragshot

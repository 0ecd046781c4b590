// The sound scheduler: the repeat guard, the volume factor, effects against loops, music with
// its switch and the focus, and the variant counters.
#include "engine/backend/Backend.h"
#include "engine/core/EventBus.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "match/bonuses/AirplaneLoopSoundController.h"
#include "shell/ShellFixture.h"
#include "shell/SoundSheduler.h"

namespace {

// Plays sounds through one scheduler and checks what reached the recording audio sink, the state
// of the sources and the requests sent to the in-process server. SetUp supplies the three things
// the scheduler depends on: a list of known clips, a logged-in profile and a clock past the
// opening silence. Timing is counted in frames of 1/60 s, so the number passed to Step decides
// which side of a limit a check falls on. The two tests outside the fixture create their own
// engine, because they need the very start of a run or a missing profile.
class SoundTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ListSounds({"map_button_snd", "map_click_snd", "map_music_snd", "map_other_music_snd", "m3_loop_snd",
                "m3_dead_empty_snd", "m3_element_match_01_snd", "m3_element_match_02_snd",
                "m3_element_match_03_snd", "m3_element_match_04_snd", "m3_element_match_05_snd",
                "m3_element_match_06_snd", "m3_element_match_07_snd", "map_coins_01_snd", "map_coins_02_snd",
                "map_coins_03_snd", "map_coins_04_snd", "m3_booster_dynamite_snd"});
    sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
    // Without a profile the scheduler treats both sounds and music as off, and the fixture's tests
    // would hear nothing.
    MakeProfile();
    Step(10);  // past the guard's first 0.1 s of the run
    // Leaves only the events of the test itself in the record, so that counts start from zero.
    Rec().Clear();
  }
  static engine::RecordingAudioSink& Rec() { return *engine::Audio::Recording(); }
  static std::vector<engine::AudioEvent> Plays(const std::string& clip = {}) {
    return Rec().Of(engine::AudioEventKind::Play, clip);
  }
  SoundSheduler* sounds = nullptr;
};

TEST_F(SoundTest, SameNameWithinATenthOfASecondSoundsOnce) {
  sounds->PlayOneShotSound("map_button_snd", 1);
  sounds->PlayOneShotSound("map_button_snd", 1);
  sounds->PlayOneShotSound("map_click_snd", 1);  // another name in the same frame
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 1u);
  EXPECT_EQ(Rec().PlayCount("map_click_snd"), 1u);
  Step(5);  // 0.083 s later
  sounds->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 1u);
  // Seven frames after the first start the name may sound again. The refused call two frames
  // earlier must not have restarted the guard, or this one would be refused as well.
  Step(2);  // 0.117 s
  sounds->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 2u);
}

TEST(SoundGuardTest, NothingSoundsInTheFirstTenthOfASecond) {
  // The guard compares with a last start of 0, so the run's first 0.1 s is silent.
  engine::Engine engine;
  auto list = std::make_shared<SoundsResources>();
  list->audioSource = {"map_button_snd"};
  SoundsResources::SetInstance(list);
  engine::SceneManager::CreateScene("Test");
  auto* s = engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
  s->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(s->soundsTime.count("map_button_snd"), 0u);
  // ShellTest's clean-up does not run for this test, so the static list is emptied by hand before
  // other tests use it.
  SoundsResources::SetInstance(nullptr);
}

TEST_F(SoundTest, EffectsPlayAtSevenTenthsAndUnknownNamesAreLogged) {
  sounds->PlayOneShotSound("map_button_snd", 1);
  auto plays = Plays("map_button_snd");
  ASSERT_EQ(plays.size(), 1u);
  // The requested volume is multiplied by 0.7, so 1 becomes 0.7.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
  EXPECT_TRUE(plays[0].oneShot);
  engine::LogCapture log(false);
  sounds->PlayOneShotSound("m3_not_a_sound_snd", 1);
  sounds->PlayOneShotSound("m3_not_a_sound_snd", 1);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"sound missing: m3_not_a_sound_snd"}) << "logged once per name";
  EXPECT_EQ(Plays("m3_not_a_sound_snd").size(), 0u);
}

TEST_F(SoundTest, OneShotsCannotBeStoppedByNameLoopsCan) {
  sounds->PlayOneShotSound("map_button_snd", 1);
  // A one-shot cannot be found by its name, so there is no source through which it could be
  // stopped.
  EXPECT_EQ(sounds->GetAudioSourceBySoundName("map_button_snd"), nullptr);
  sounds->PlayLoopSound("m3_loop_snd", 0.5f);
  engine::AudioSource* loop = sounds->GetAudioSourceBySoundName("m3_loop_snd");
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->loop);
  // The same factor applies to loops: 0.5 x 0.7 = 0.35.
  EXPECT_FLOAT_EQ(loop->volume, 0.35f);
  EXPECT_NE(loop, sounds->GetAudioSourceBySoundName("map_button_snd"));
  sounds->StopSound("m3_loop_snd", false);
  EXPECT_FALSE(loop->isPlaying());
  // Stopping also takes the clip off the source, and the next request for an empty source can then
  // be given this one.
  EXPECT_FALSE(loop->clip);
  // The stopped source is free again; the one-shot's source is busy until its clip ends.
  EXPECT_EQ(sounds->GetOrCreateEmptySource(), loop);
}

TEST_F(SoundTest, MusicSwitchPausesAndResumesAtItsVolume) {
  sounds->PlayAmbientSound("map_music_snd", 0.5f, false);
  engine::AudioSource* music = sounds->ambientAudioSource.Get();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.35f);
  EXPECT_TRUE(sounds->MusicIsPlaying("map_music_snd"));

  sounds->SetMusicState(false);
  EXPECT_TRUE(music->isPaused());
  // The switch is stored in the profile as a number, 0 for off, and each real change sends one
  // request to the server.
  EXPECT_EQ(UserDataManager::UserData().Settings->MusicEnabled, 0);
  EXPECT_EQ(server.Count("update_user_settings"), 1u);
  sounds->SetMusicState(false);  // no change: nothing sent
  EXPECT_EQ(server.Count("update_user_settings"), 1u);

  // Ten frames are 0.167 s, which puts the restart well clear of the 0.1 s repeat guard.
  Step(10);
  sounds->SetMusicState(true);
  EXPECT_TRUE(music->isPlaying());
  // The factor must not be applied again on resuming: 0.35 x 0.7 would give 0.245.
  EXPECT_FLOAT_EQ(music->volume, 0.35f);  // not scaled again
  EXPECT_EQ(server.Count("update_user_settings"), 2u);
}

TEST_F(SoundTest, LosingFocusPausesMusicAndAPressBringsItBack) {
  sounds->PlayAmbientSound("map_music_snd", 1, false);
  engine::AudioSource* music = sounds->ambientAudioSource.Get();
  Step(10);
  // The window backend posts focus changes on the bus.
  engine::EventBus<engine::ApplicationFocusEvent>::Post({false});
  EXPECT_TRUE(music->isPaused());
  EXPECT_FALSE(sounds->SoundsEnabled());
  sounds->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 0u);  // no effects without focus

  // The press alone restores the focus, with no focus event posted. It is picked up during Step by
  // the input system that ShellTest adds.
  engine::Input::SimulateMouse({100, 100}, 0, true);
  Step();
  EXPECT_TRUE(sounds->applicationOnFocus);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.7f);

  // A playing ad keeps the music paused when focus comes back.
  Step(10);
  // With this flag set, regaining focus is not enough to resume the music, so an ad is not played
  // over.
  sounds->adInProcess = true;
  sounds->ApplicationFocus(false);
  sounds->ApplicationFocus(true);
  EXPECT_TRUE(music->isPaused());
}

TEST_F(SoundTest, RefusedMusicStillCountsAsWantedAndTheLastListedEndsOnTheSource) {
  sounds->SetMusicState(false);
  // Both requests come while music is off. Nothing plays, but the names are kept in the order
  // asked, so that switching music on later knows what to start.
  sounds->PlayAmbientSound("map_music_snd", 1, false);
  sounds->PlayAmbientSound("map_other_music_snd", 1, false);
  EXPECT_FALSE(sounds->ambientAudioSource->isPlaying());
  EXPECT_EQ(sounds->activeAmbientSounds, (std::vector<std::string>{"map_music_snd", "map_other_music_snd"}));
  Step(10);
  sounds->SetMusicState(true);
  // There is one ambient source for both names, so the later one is what remains on it.
  EXPECT_EQ(sounds->ambientAudioSource->clip->name, "map_other_music_snd");
  EXPECT_TRUE(sounds->ambientAudioSource->isPlaying());
}

TEST_F(SoundTest, EffectsSwitchIsStoredAndSent) {
  sounds->SetSoundsState(false);
  EXPECT_EQ(UserDataManager::UserData().Settings->SoundEnabled, 0);
  EXPECT_EQ(server.Count("update_user_settings"), 1u);
  sounds->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 0u);
  // Moves the second attempt past the repeat guard, so that the switch alone decides whether it
  // sounds.
  Step(10);
  sounds->SetSoundsState(true);
  sounds->PlayOneShotSound("map_button_snd", 1);
  EXPECT_EQ(Rec().PlayCount("map_button_snd"), 1u);
}

// A piece's own loop (the colour bomb's spin) plays looping only with the sounds on, and stops
// when asked; a controller without a source does nothing.
TEST_F(SoundTest, APiecesLoopPlaysOnlyWithSoundsOnAndStopsWhenAsked) {
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  auto* source = piece->AddComponent<engine::AudioSource>();
  // Keeps the source from starting by itself, so that whatever plays was started by the
  // controller.
  source->playOnAwake = false;
  source->SetClip("m3_loop_snd");
  auto* loop = piece->AddComponent<AirplaneLoopSoundController>();
  // The reference is still empty, and the call must return without touching the piece's source.
  loop->Play();  // no source given yet
  EXPECT_FALSE(source->isPlaying());
  loop->flyLoopAudioSource = engine::Ref<engine::AudioSource>(source);
  loop->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  // Two seconds of game time, so a source that did not loop would have fallen silent.
  Step(120);
  EXPECT_TRUE(source->isPlaying());  // past the clip's end, still going round
  loop->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The controller has to ask the scheduler's switch as well, although it plays on a source of its
  // own.
  sounds->SetSoundsState(false);
  loop->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundTest, MatchVariantsClimbToSevenAndStartAgainAfterASecond) {
  std::vector<std::string> heard;
  for (int i = 0; i < 8; ++i) {
    SoundsUtils::PlayMatchSound();
    // Seven frames lie just beyond the 0.1 s guard. With fewer than six, the second "07" in the
    // expected list would be swallowed as a repeat.
    Step(7);  // 0.117 s apart
  }
  // A match also plays m3_dead_empty_snd, so the prefix picks out the numbered clips. It is 17
  // characters long, and the two after it are the variant.
  for (auto& e : Plays())
    if (e.clip.rfind("m3_element_match_", 0) == 0) heard.push_back(e.clip.substr(17, 2));
  EXPECT_EQ(heard, (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "07"}));
  // Together with the seven frames after the last match this makes 68 frames, about 1.13 s, so the
  // counter goes back to 01.
  Step(61);
  Rec().Clear();
  SoundsUtils::PlayMatchSound();
  EXPECT_EQ(Rec().PlayCount("m3_element_match_01_snd"), 1u);
  EXPECT_EQ(Rec().PlayCount("m3_dead_empty_snd"), 1u);
}

TEST_F(SoundTest, CoinVariantsCycleAndBombsByKind) {
  for (int i = 0; i < 5; ++i) {
    SoundsUtils::PlayCoinsSound();
    Step(7);
  }
  std::vector<std::string> names;
  for (auto& e : Plays()) names.push_back(e.clip);
  // Unlike the match sounds, which hold at their last variant, the coins wrap round: the fifth
  // call plays 01 again.
  EXPECT_EQ(names, (std::vector<std::string>{"map_coins_01_snd", "map_coins_02_snd", "map_coins_03_snd",
                                             "map_coins_04_snd", "map_coins_01_snd"}));
  Rec().Clear();
  SoundsUtils::PlayBombSound(GameItem::BigBomb);
  SoundsUtils::PlayBombSound(GameItem::ColorChip);
  // BigBomb has a sound of its own, while ColorChip adds nothing to the record.
  EXPECT_EQ(Rec().PlayedNames(), std::vector<std::string>{"m3_booster_dynamite_snd"});
}

TEST_F(SoundTest, DelayedStartAndStop) {
  sounds->PlayOneShotWithDelay("map_click_snd", 0.5f, 1, true);
  // Half a second is 30 frames, so the checks stand one frame before and one frame after the due
  // time.
  Step(29);
  EXPECT_EQ(Rec().PlayCount("map_click_snd"), 0u);
  Step(2);
  EXPECT_EQ(Rec().PlayCount("map_click_snd"), 1u);
  sounds->PlayAmbientSound("map_music_snd", 1, false);
  sounds->StopSoundWithDelay("map_music_snd", 0.25f);
  // 0.25 s is 15 frames, and one more leaves room for the stop to take effect.
  Step(16);
  EXPECT_FALSE(sounds->ambientAudioSource->isPlaying());
  EXPECT_TRUE(sounds->MusicIsPlaying("map_music_snd"));  // the name stays listed
}

TEST(SoundWithoutProfileTest, EverythingCountsAsOff) {
  engine::Engine engine;
  engine::SceneManager::CreateScene("Test");
  auto* s = engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
  EXPECT_FALSE(s->SoundsEnabled());
  EXPECT_FALSE(s->MusicEnabled());
  // Focus is tracked even without a profile, and the call must cope with there being no settings
  // to read.
  s->ApplicationFocus(false);
  EXPECT_FALSE(s->applicationOnFocus);
  engine::LogCapture log(false);
  // With no profile to store the switch in, the call leaves a log line instead of failing.
  s->SetMusicState(true);
  EXPECT_TRUE(log.Contains("no profile yet"));
}

}  // namespace

/*
 * Plays sounds through AudioSource and checks the events that the recording sink keeps: what
 * started, stopped, paused or changed volume, and when. Sound time moves with Step, 60 frames to
 * the second, so lengths and positions are checked by counting frames. Clips without a file still
 * get a default length of one second, which lets most tests run without writing sound files. The
 * last two tests try to open an SDL device, one with a driver that does not exist and one with
 * SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points clip lookup at a new, empty folder for each test, so a name has a file only if the test
// wrote one through sounds_. The folder is a member: it exists before SetUp runs and is deleted
// after TearDown.
class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioClip::SetFolder(sounds_.Path());
  }
  void TearDown() override {
    AudioClip::SetFolder("");
    EngineTest::TearDown();
  }
  // Switches playOnAwake off, so that the plays in the record are those the test asks for.
  AudioSource* MakeSource(const std::string& name = "Speaker") {
    GameObject* g = GameObject::Create(name);
    auto* s = g->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Recording() is null while a device is open, so this must not be called between a successful
  // OpenDevice and CloseDevice.
  const std::deque<AudioEvent>& Events() { return Audio::Recording()->Events(); }

  SoundFolder sounds_;
};

TEST_F(AudioTest, PlayIsRecordedAndEndsAfterTheClipLengthInUnscaledTime) {
  AudioSource* s = MakeSource("Music");
  s->SetClip("m3_tap_snd");
  s->volume = 0.7f;
  // Moves the clock off zero, so the event's time of 3/60 s shows that it was really stamped.
  Step(3);
  Time::SetTimeScale(0);  // a paused game does not hold sounds
  s->Play();

  ASSERT_EQ(Events().size(), 1u);
  const AudioEvent& e = Events()[0];
  EXPECT_EQ(e.kind, AudioEventKind::Play);
  EXPECT_EQ(e.clip, "m3_tap_snd");
  EXPECT_FLOAT_EQ(e.volume, 0.7f);
  EXPECT_DOUBLE_EQ(e.time, Time::UnscaledTime());
  EXPECT_NEAR(e.time, 3.0 / 60, 1e-9);
  EXPECT_FALSE(e.loop);
  EXPECT_FALSE(e.oneShot);
  EXPECT_FALSE(e.found);  // no file: silent, still recorded
  EXPECT_EQ(e.source, "Music");

  // No file: the default length.
  EXPECT_FLOAT_EQ(s->clip->length, AudioClip::kDefaultLength);
  EXPECT_TRUE(s->isPlaying());
  // The clip lasts 60 frames: after 59 it is still playing at 59/60 s, and the next frame ends it
  // and puts time() back to 0.
  Step(59);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 59.0f / 60, 1e-4f);
  Step(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  // A natural end is not a stop, and stopping afterwards records nothing.
  s->Stop();
  EXPECT_EQ(Audio::Recording()->Of(AudioEventKind::Stop).size(), 0u);
}

TEST_F(AudioTest, LoopKeepsPlayingUntilStopped) {
  AudioSource* s = MakeSource();
  s->SetClip("map_music_snd");
  s->loop = true;
  s->Play();
  EXPECT_TRUE(Events().back().loop);
  Step(150);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);  // 2.5 s into a 1 s loop

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  auto stops = Audio::Recording()->Of(AudioEventKind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].clip, "map_music_snd");
  // The voice number ties a stop to the play that started it, which the clip name alone could not
  // do when one clip plays twice.
  EXPECT_EQ(stops[0].voice, Events().front().voice);
  EXPECT_NEAR(stops[0].time, 2.5, 1e-9);
}

TEST_F(AudioTest, TurningTheLoopOffLetsTheCurrentRoundFinish) {
  AudioSource* s = MakeSource();
  s->SetClip("loop_snd");
  s->loop = true;
  s->Play();
  Step(90);  // half way through the second round
  // The second round ends at frame 120. Frames 91 and 119 are still inside it, and by frame 121
  // the source has stopped.
  s->loop = false;
  Step(1);
  EXPECT_TRUE(s->isPlaying());
  Step(28);
  EXPECT_TRUE(s->isPlaying());
  Step(2);
  EXPECT_FALSE(s->isPlaying());
  // The sink had started it looping, so it is told when it ends.
  EXPECT_EQ(Audio::Recording()->Of(AudioEventKind::Stop, "loop_snd").size(), 1u);
}

TEST_F(AudioTest, PauseHoldsTheClockAndUnPauseGoesOnFromThere) {
  AudioSource* s = MakeSource();
  s->SetClip("m3_swap_snd");
  s->Play();
  Step(30);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Two seconds pass while paused, yet time() stays at 0.5 s. The pause is recorded at 0.5 s and
  // the resume at (30 + 120) / 60 = 2.5 s, after which the remaining 30 frames play out.
  Step(120);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  Step(29);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());

  auto& rec = *Audio::Recording();
  ASSERT_EQ(rec.Of(AudioEventKind::Pause).size(), 1u);
  ASSERT_EQ(rec.Of(AudioEventKind::UnPause).size(), 1u);
  EXPECT_NEAR(rec.Of(AudioEventKind::Pause)[0].time, 0.5, 1e-9);
  EXPECT_NEAR(rec.Of(AudioEventKind::UnPause)[0].time, 2.5, 1e-9);
}

TEST_F(AudioTest, PlayAgainRestartsTheMainClip) {
  AudioSource* s = MakeSource();
  s->SetClip("m3_swap_snd");
  s->Play();
  Step(45);
  // Playing again stops the old voice, which is recorded as a Stop, and starts the clock anew.
  // Without the restart the sound would end 15 frames later; instead it lasts a full 60.
  s->Play();
  auto& rec = *Audio::Recording();
  EXPECT_EQ(rec.PlayCount("m3_swap_snd"), 2u);
  EXPECT_EQ(rec.Of(AudioEventKind::Stop).size(), 1u);
  Step(59);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());
}

// A one-shot's volume is the source volume times its own scale: 0.8 * 0.5 = 0.4 for the first, and
// 0.8 for the second, which gives no scale. Each gets its own voice, and the source's clip field
// stays null.
TEST_F(AudioTest, OneShotsOverlapLeaveTheClipAloneAndStopWithTheSource) {
  AudioSource* s = MakeSource();
  s->volume = 0.8f;
  s->PlayOneShot("m3_match_01_snd", 0.5f);
  Step(30);
  s->PlayOneShot(AudioClip::Get("m3_match_02_snd"));
  EXPECT_EQ(s->clip, nullptr);

  auto& rec = *Audio::Recording();
  ASSERT_EQ(rec.PlayedNames(), (std::vector<std::string>{"m3_match_01_snd", "m3_match_02_snd"}));
  EXPECT_FLOAT_EQ(rec.Events()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(rec.Events()[1].volume, 0.8f);
  EXPECT_TRUE(rec.Events()[0].oneShot);
  EXPECT_NE(rec.Events()[0].voice, rec.Events()[1].voice);

  Step(30);  // the first has ended, the second is half way
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  auto stops = rec.Of(AudioEventKind::Stop);
  // Stop reports just the voice still sounding. The first one-shot ran out by itself at frame 60,
  // and a natural end records no Stop.
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].clip, "m3_match_02_snd");

  // Without a clip there is nothing to play, and it says so.
  LogCapture log(false);
  s->PlayOneShot(AudioClipPtr{});
  EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));
  // Play without a clip adds nothing to the record, so the count stays at the two one-shots.
  s->Play();  // no clip assigned
  EXPECT_EQ(rec.PlayedNames().size(), 2u);
}

TEST_F(AudioTest, VolumeAndMuteChangesReachPlayingVoicesWithinTheFrame) {
  AudioSource* s = MakeSource();
  s->SetClip("map_music_snd");
  s->loop = true;
  s->Play();
  s->PlayOneShot("m3_tap_snd", 0.5f);
  // A plain field write; the voices hear of it during the next Step. Both the loop and the
  // one-shot get a Volume event, the latter with its scale kept: 0.25 * 0.5 = 0.125.
  s->volume = 0.25f;
  Step();
  auto& rec = *Audio::Recording();
  auto changes = rec.Of(AudioEventKind::Volume);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].clip, "map_music_snd");
  EXPECT_FLOAT_EQ(changes[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(changes[1].volume, 0.125f);

  s->mute = true;
  Step();
  changes = rec.Of(AudioEventKind::Volume);
  // Muting is reported as a Volume event with the muted flag set, again one for each of the two
  // voices, which makes four in all.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_TRUE(changes[2].muted);
  Step(3);
  EXPECT_EQ(rec.Of(AudioEventKind::Volume).size(), 4u);  // nothing new to tell
}

TEST_F(AudioTest, MissingAndUnsafeNamesAreSilentButRecorded) {
  LogCapture log(false);
  // A name with path parts is refused before it becomes a path: path stays empty and found is
  // false. The clip object still exists, so playing it below is recorded under the name as given.
  AudioClipPtr outside = AudioClip::Get("../../etc/passwd");
  EXPECT_FALSE(outside->found);
  EXPECT_TRUE(outside->path.empty());
  EXPECT_TRUE(log.Contains("not a plain file name"));

  // A file that exists but cannot be parsed counts as not found and falls back to the default
  // length.
  sounds_.WriteText("broken_snd.wav", "not a wave file");
  AudioClipPtr broken = AudioClip::Get("broken_snd");
  EXPECT_FALSE(broken->found);
  EXPECT_FLOAT_EQ(broken->length, AudioClip::kDefaultLength);
  EXPECT_TRUE(log.Contains("unreadable"));

  AudioSource* s = MakeSource();
  s->clip = outside;
  s->Play();
  s->PlayOneShot("nothing_here_snd");
  auto& rec = *Audio::Recording();
  EXPECT_EQ(rec.PlayedNames(), (std::vector<std::string>{"../../etc/passwd", "nothing_here_snd"}));
  EXPECT_FALSE(rec.Events()[1].found);
}

TEST_F(AudioTest, LengthComesFromWavAndOggFiles) {
  sounds_.WriteWav("half_snd", 0.5);
  sounds_.WriteWav("stereo_snd", 1.5, 44100, 2);
  // 44100 samples at 22050 per second make the 2.0 s expected below.
  sounds_.WriteOggVorbis("long_snd", 22050, 2 * 22050);
  AudioClipPtr half = AudioClip::Get("half_snd");
  EXPECT_TRUE(half->found);
  EXPECT_NEAR(half->length, 0.5f, 1e-4f);
  EXPECT_EQ(half->frequency, 22050);
  EXPECT_EQ(half->channels, 1);
  EXPECT_NEAR(AudioClip::Get("stereo_snd")->length, 1.5f, 1e-4f);
  AudioClipPtr ogg = AudioClip::Get("long_snd");
  EXPECT_TRUE(ogg->found);
  EXPECT_NEAR(ogg->length, 2.0f, 1e-4f);
  EXPECT_EQ(ogg->frequency, 22050);
  // Looked up once.
  EXPECT_EQ(AudioClip::Get("half_snd"), half);

  AudioSource* s = MakeSource();
  s->clip = half;
  s->Play();
  EXPECT_TRUE(Events().back().found);
  // The length read from the file decides the end: 0.5 s is 30 frames, not the 60 of a clip
  // without a file.
  Step(29);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, TemplateSourcePlaysOnEnableAndStopsWhenDisabledOrDestroyed) {
  auto t = Template::FromText(R"({ "name": "Jingle", "components": [
      { "type": "AudioSource", "clip": "map_firework_snd", "volume": 0.5, "loop": true } ] })",
                              "jingle.json");
  // The template does not mention playOnAwake, and the source is already playing when Instantiate
  // returns, with no Step in between.
  GameObject* g = Instantiate(*t);
  auto* s = g->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  auto& rec = *Audio::Recording();
  ASSERT_EQ(rec.PlayCount("map_firework_snd"), 1u);
  EXPECT_FLOAT_EQ(rec.Events()[0].volume, 0.5f);

  g->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(rec.Of(AudioEventKind::Stop).size(), 1u);
  // Enabling the object again starts the clip a second time; it is a new Play in the record, not
  // an UnPause.
  g->SetActive(true);
  EXPECT_EQ(rec.PlayCount("map_firework_snd"), 2u);

  Destroy(g);
  // The second Stop is there before the next Step, so destroying the object silences its source at
  // once.
  EXPECT_EQ(rec.Of(AudioEventKind::Stop).size(), 2u);
  Step();

  // A source on an inactive object cannot play.
  AudioSource* idle = MakeSource("Idle");
  idle->SetClip("x_snd");
  idle->gameObject()->SetActive(false);
  LogCapture log(false);
  idle->Play();
  EXPECT_TRUE(log.Contains("disabled audio source"));
  EXPECT_EQ(rec.PlayCount("x_snd"), 0u);
}

TEST_F(AudioTest, ClipFieldMustBeASoundName) {
  auto t = Template::FromText(R"({ "name": "Bad", "components": [ { "type": "AudioSource", "clip": 3 } ] })", "bad.json");
  // The wrong type is noticed when the component is built, not when the text is parsed: FromText
  // above has to succeed for the test to get here.
  EXPECT_THROW(Instantiate(*t), TemplateError);
}

// Uses plain TEST because it makes its own Engines, one after the other. The record outlives the
// first Engine and is replaced by an empty one when the second starts, while the listener volume
// is already back at 1.
TEST(AudioEngineTest, EachEngineStartsWithAnEmptyRecordAndStopsItsVoicesWhenItGoes) {
  {
    Engine e;
    SceneManager::CreateScene("One");
    auto* s = GameObject::Create("A")->AddComponent<AudioSource>();
    s->SetClip("a_snd");
    s->loop = true;
    s->Play();
    AudioListener::SetVolume(0.3f);
  }
  // Kept after the Engine goes, for a look afterwards.
  ASSERT_NE(Audio::Recording(), nullptr);
  EXPECT_EQ(Audio::Recording()->PlayCount("a_snd"), 1u);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  Engine e;
  SceneManager::CreateScene("Two");
  EXPECT_TRUE(Audio::Recording()->Events().empty());
}

TEST(AudioListenerTest, VolumeIsClampedAndMuteSilencesIt) {
  AudioListener::SetVolume(1.5f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  AudioListener::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(AudioListener::EffectiveVolume(), 0.4f);
  AudioListener::SetMute(true);
  EXPECT_FLOAT_EQ(AudioListener::EffectiveVolume(), 0.0f);
  // The listener's settings are static, so mute and volume are put back for the tests that follow.
  AudioListener::SetMute(false);
  AudioListener::SetVolume(1);
}

// SDL's audio driver is chosen by an environment variable; these runs never touch a real device.
class AudioDriverEnv {
 public:
  explicit AudioDriverEnv(const char* driver) {
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    ::setenv("SDL_AUDIODRIVER", driver, 1);
  }
  // Puts the old value back, or removes the variable if it was not set before. As a destructor it
  // also runs when a test leaves early through an ASSERT or a skip.
  ~AudioDriverEnv() {
    if (old_) ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty means the variable was not set, which differs from being set to an empty value.
  std::optional<std::string> old_;
};

TEST_F(AudioTest, WithoutADeviceTheRecordingSinkStays) {
  // Has to come before OpenDevice, since the driver is picked from the environment when the device
  // opens.
  AudioDriverEnv env("no_such_driver");
  LogCapture log(false);
  EXPECT_FALSE(Audio::OpenDevice());
  EXPECT_FALSE(Audio::DeviceOpen());
  EXPECT_TRUE(log.Contains("No sound device"));
  ASSERT_NE(Audio::Recording(), nullptr);
  AudioSource* s = MakeSource();
  s->PlayOneShot("m3_tap_snd");
  EXPECT_EQ(Audio::Recording()->PlayCount("m3_tap_snd"), 1u);
}

// An open device takes the place of the recording sink, so Recording() is null and this test can
// check only the state of the source. It mixes a loop, a one-shot and a clip without a file, then
// changes volume, mute and pause while they play.
TEST_F(AudioTest, SdlMixerPlaysFilesAndSkipsSilentClips) {
  AudioDriverEnv env("dummy");
  if (!Audio::OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(Audio::Recording(), nullptr);
  sounds_.WriteWav("tone_snd", 0.25);
  AudioSource* s = MakeSource();
  s->SetClip("tone_snd");
  s->loop = true;
  s->Play();
  s->PlayOneShot("tone_snd", 0.5f);
  s->PlayOneShot("missing_snd");
  s->volume = 0.5f;
  Step(2);
  AudioListener::SetMute(true);
  s->Pause();
  s->UnPause();
  Step(30);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  AudioListener::SetMute(false);
  // Closing the device brings a recording sink back, which Events() and the other tests depend on.
  Audio::CloseDevice();
  EXPECT_FALSE(Audio::DeviceOpen());
  EXPECT_NE(Audio::Recording(), nullptr);
}

}  // namespace

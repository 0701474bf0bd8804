// The audio manager on the headless platform's silent backend: the sound and music
// switches, the drag sound's keep-alive, background changes, missing clips, the release of
// finished sounds, volumes and the game's sound calls.
#include "game/frontend/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "tests/engine/audio/test_clips.h"

namespace {

// Frames of 1/64 s and clips at 1024 Hz: 16 samples a frame, with no rounding anywhere.
constexpr float kFrame = 1.0f / 64;
constexpr int kRate = 1024;
constexpr int kSamplesPerFrame = 16;

// Every test gets its own clip folder, store and platform. The tests that loop over cases keep
// those three and replace only the world, so whatever the platform remembers carries over from one
// case to the next.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the text of warnings and errors only, so a test can count complaints without Info
    // lines getting in the way. The sink captures this fixture, so TearDown must replace it before
    // the fixture is destroyed.
    eng::log::setSink([this](eng::log::Level level, std::string_view, const std::string& text) {
      if (level != eng::log::Level::Info) lines.push_back(text);
    });
    // Half a second each: 512 samples, or 32 frames. The first three are the clips init() keeps in
    // saveSnd; the other two are played by PlayHint and PlayGameWin.
    for (const char* kept : {"zoom", "Item_to_picked_up", "uiclick", "hintsSound", "gameWin"})
      dir.clip(kept, kRate / 2, kRate);
    dir.clip("varn_mainbg", 2 * kRate, kRate);
    dir.clip("varn_bg_0", 2 * kRate, kRate);
    dir.clip("short", 5 * kSamplesPerFrame, kRate);  // ends on the fifth frame
    dir.clip("short2", 5 * kSamplesPerFrame, kRate);
    // One second, so a looping drag sound comes round to its start every 64 frames.
    dir.clip("drag", kRate, kRate);
    dir.clip("drag2", kRate, kRate);
    // 320 frames, more than any test here steps after starting it, so a "long" sound that leaves
    // the set was let go for another reason than reaching its end.
    dir.clip("long", 5 * kRate, kRate);
    platform.nullAudio().setSoundsFolder(dir.path());
    SaveLocalData::setStore(&store);
    world = std::make_unique<eng::World>(platform, &store);
  }
  void TearDown() override {
    // The world goes first, while the platform and the store it was built on still exist. Its end
    // also hands back the manager's channels and empties the hooks.
    world.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    eng::log::setSink({});
  }

  // The manager as the application starts it, with the player's switches.
  AudioManager* start(bool soundOn = true, bool musicOn = true) {
    // The switches must be set before init(), which takes the mute state from them. A change to
    // isSndOn afterwards is not picked up, even by a second init().
    KestData* data = KestData::Instance();
    data->isSndOn = soundOn;
    data->isMusicOn = musicOn;
    AudioManager* m = AudioManager::Instance();
    m->init();
    // Drops whatever startup logged, so the line counts in the tests cover only their own calls.
    lines.clear();
    return m;
  }
  // Advances the whole world, not just the audio. With dt 0 a frame runs but no clip moves on.
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }
  eng::NullAudioBackend& audio() { return platform.nullAudio(); }
  // Asks the backend rather than the manager's own flags, so the tests see what would really be
  // heard.
  bool muted(const AudioManager::SoundPtr& s) { return audio().isMuted(s->source); }
  // Looks for this very sound, not one with the same clip. The set holds one-shots, drag sounds
  // and the music; the sounds in saveSnd are not in it.
  static bool holds(const AudioManager* m, const AudioManager::SoundPtr& s) {
    return std::find(m->sounds.begin(), m->sounds.end(), s) != m->sounds.end();
  }

  test_clips::TempFolder dir;
  eng::MemoryStore store;
  eng::HeadlessPlatform platform;
  // Declared after the store and the platform, so it is destroyed before them even if TearDown has
  // not reset it.
  std::unique_ptr<eng::World> world;
  std::vector<std::string> lines;  // warnings and errors
};

// ---- switches ----

TEST_F(AudioManagerTest, TheStoredSwitchesMuteSoundsAndMusicSeparately) {
  // All four combinations, so a sound that follows the wrong switch fails in at least one of the
  // two mixed rows.
  const struct {
    bool soundOn, musicOn;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("sound ") + (c.soundOn ? "on" : "off") + ", music " + (c.musicOn ? "on" : "off"));
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start(c.soundOn, c.musicOn);
    // The manager stores the mute state, the opposite of the player's switch: isSndOn false gives
    // isSndTemp true.
    EXPECT_EQ(m->isSndTemp, !c.soundOn);
    EXPECT_EQ(m->isMusicTemp, !c.musicOn);

    m->PlayGameBG("varn_bg_0", AudioManager::kMusicVolume);
    const auto once = m->PlayNewSound("long");
    m->RegisterLoopSnd("drag");
    // Muted sounds still start and run; the switches change only what is heard.
    EXPECT_TRUE(m->bgm->playing());
    EXPECT_TRUE(once->playing());
    EXPECT_EQ(muted(m->bgm), !c.musicOn);
    EXPECT_EQ(muted(once), !c.soundOn);
    EXPECT_EQ(muted(m->curLoopSnd), !c.soundOn);
    ASSERT_EQ(m->saveSnd.size(), 3u);
    for (auto& [name, kept] : m->saveSnd) {
      SCOPED_TRACE(name);
      EXPECT_EQ(muted(kept), !c.soundOn);
    }
  }
}

TEST_F(AudioManagerTest, SwitchingSoundLeavesTheMusicToItsOwnSwitch) {
  AudioManager* m = start(/*soundOn=*/false, /*musicOn=*/true);
  m->PlayGameBG("varn_bg_0", AudioManager::kMusicVolume);
  const auto once = m->PlayNewSound("long");
  EXPECT_FALSE(muted(m->bgm));  // the chapter music is heard while sounds are off
  EXPECT_TRUE(muted(once));

  // The argument is the new mute state, not the switch: false makes sounds audible, true silences
  // them. It reaches running one-shots and the kept sounds alike.
  m->changeSndState(false);
  EXPECT_FALSE(muted(once));
  EXPECT_FALSE(muted(m->saveSnd.at("uiclick")));
  EXPECT_FALSE(muted(m->bgm));
  m->changeSndState(true);
  EXPECT_TRUE(muted(once));
  EXPECT_TRUE(muted(m->saveSnd.at("zoom")));
  EXPECT_FALSE(muted(m->bgm));
  EXPECT_TRUE(m->bgm->playing());
}

TEST_F(AudioManagerTest, MusicOffRunsOnSilentlyAndMusicOnContinuesOrRestartsIt) {
  const struct {
    const char* what;
    bool stoppedMeanwhile;
  } cases[] = {{"still running", false}, {"stopped meanwhile", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start();
    m->PlayGameBG("varn_mainbg", AudioManager::kMusicVolume);
    frames(10);
    m->changeMusicState(true);
    EXPECT_TRUE(muted(m->bgm));
    EXPECT_TRUE(m->bgm->playing());
    frames(10);
    // Stops the channel on the backend directly, behind the manager's back, which also puts its
    // position back to 0.
    if (c.stoppedMeanwhile) audio().stop(m->bgm->source);
    const auto before = audio().positionSamples(m->bgm->source);
    m->changeMusicState(false);
    EXPECT_FALSE(muted(m->bgm));
    EXPECT_TRUE(m->bgm->playing());
    // No frame runs between the two readings, so music that went on must stand exactly where it
    // was, at 20 frames of 16 samples, or 320. A restart would show 0 here. In the stopped case
    // both readings are 0, and playing() above is what proves the restart.
    EXPECT_EQ(audio().positionSamples(m->bgm->source), c.stoppedMeanwhile ? 0 : before);
    EXPECT_EQ(before, c.stoppedMeanwhile ? 0 : 20 * kSamplesPerFrame);
  }
}

// ---- the drag sound ----

TEST_F(AudioManagerTest, TheDragSoundStopsOneFrameAfterItsKeepAliveRunsOut) {
  // A call with n keeps the sound for n + 1 frames: 1 gives 2, 10 gives 11, 24 gives 25. Passing 0
  // does not mean "stop at once"; it behaves like 4 and gives 5.
  const struct {
    int times;
    int framesKept;
  } cases[] = {{0, 5}, {1, 2}, {4, 5}, {10, 11}, {24, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE("playLoopSnd(" + std::to_string(c.times) + ")");
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start();
    m->RegisterLoopSnd("drag");
    EXPECT_FALSE(m->curLoopSnd->playing());  // registering does not start it
    m->playLoopSnd(c.times);
    int kept = 0;
    // The clip loops and would never end by itself, so the limit of 100 turns a keep-alive that
    // never runs out into a failed count instead of a hang.
    while (kept < 100) {
      frames(1);
      if (!m->curLoopSnd->playing()) break;
      ++kept;
    }
    EXPECT_EQ(kept, c.framesKept);
    EXPECT_EQ(m->loopSnd.count("drag"), 1u);  // stopped, not disposed
  }
}

TEST_F(AudioManagerTest, TheDragSoundRunsWhileItIsRenewedEveryFrame) {
  AudioManager* m = start();
  m->RegisterLoopSnd("drag");
  // Counted after registering, so the drag sound's own channel is included and the renewals below
  // must add none.
  const int channels = audio().channelCount();
  // No real position is -1, so the first comparison always passes.
  std::int64_t last = -1;
  for (int i = 0; i < 120; ++i) {  // nearly two turns of a 1 s loop
    m->playLoopSnd(0);
    frames(1);
    ASSERT_TRUE(m->curLoopSnd->playing()) << "frame " << i;
    // Catches a renewal that restarts the sound: the position would then read 16 samples after
    // every frame. Running on, it moves by 16 each frame and wraps at 1024.
    ASSERT_NE(audio().positionSamples(m->curLoopSnd->source), last) << "frame " << i;
    last = audio().positionSamples(m->curLoopSnd->source);
  }
  EXPECT_EQ(audio().channelCount(), channels);
  EXPECT_TRUE(audio().isLooping(m->curLoopSnd->source));
}

TEST_F(AudioManagerTest, RegisteringTheSameLoopTwiceKeepsOneSound) {
  AudioManager* m = start();
  const int channels = audio().channelCount();
  m->RegisterLoopSnd("drag");
  const auto first = m->curLoopSnd;
  m->playLoopSnd(0);
  m->RegisterLoopSnd("drag");
  EXPECT_EQ(m->curLoopSnd, first);
  EXPECT_EQ(m->loopSnd.size(), 1u);
  EXPECT_EQ(m->sounds.size(), 1u);
  // One channel for both registrations. A second one would play the same loop twice, with only one
  // of the two reachable through curLoopSnd.
  EXPECT_EQ(audio().channelCount(), channels + 1);
  EXPECT_TRUE(first->playing());  // a second press leaves a running drag sound alone
}

TEST_F(AudioManagerTest, DisposingADragSoundReleasesItAndClearsTheCurrentOne) {
  // Disposing clears the current sound whatever name is given, but releases only the sound
  // registered under that name. After "other", the drag sound stays in loopSnd and in the set and
  // keeps its channel.
  const struct {
    const char* what;
    const char* disposed;
    bool released;
  } cases[] = {{"its own name", "drag", true}, {"a name never registered", "other", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start();
    const int channels = audio().channelCount();
    m->RegisterLoopSnd("drag");
    m->playLoopSnd(0);
    const auto drag = m->curLoopSnd;
    m->DisposLoopSnd(c.disposed);
    EXPECT_EQ(m->curLoopSnd, nullptr);
    EXPECT_EQ(m->loopSnd.count("drag"), c.released ? 0u : 1u);
    EXPECT_EQ(holds(m, drag), !c.released);
    EXPECT_EQ(audio().channelCount(), channels + (c.released ? 0 : 1));
    EXPECT_EQ(drag->source == eng::kNoChannel, c.released);

    // Matters most for the second row, where the sound still has a channel and was running. The
    // ten frames below are more than the five a playLoopSnd(0) grants, so a late restart would
    // show too.
    m->playLoopSnd(0);  // nothing is current any more, and nothing plays on unattended
    EXPECT_FALSE(drag->playing());
    frames(10);
    EXPECT_FALSE(drag->playing());
  }
}

TEST_F(AudioManagerTest, DragGesturesLeaveNothingBehind) {
  AudioManager* m = start();
  const int channels = audio().channelCount();
  for (int gesture = 0; gesture < 50; ++gesture) {
    // Alternates two names, so each gesture registers a different clip from the one just disposed.
    // Fifty gestures would pile up fifty sounds or channels if any part of the release were
    // skipped.
    const std::string name = gesture % 2 ? "drag" : "drag2";
    m->RegisterLoopSnd(name);
    for (int i = 0; i < 3; ++i) {
      m->playLoopSnd(0);
      frames(1);
    }
    m->DisposLoopSnd(name);
  }
  EXPECT_TRUE(m->sounds.empty());
  EXPECT_TRUE(m->loopSnd.empty());
  EXPECT_EQ(audio().channelCount(), channels);
}

// ---- music ----

TEST_F(AudioManagerTest, ANewBackgroundReplacesTheOldOne) {
  AudioManager* m = start();
  // Taken after start(), so it already contains the channels of the kept sounds; the music may add
  // exactly one.
  const int channels = audio().channelCount();
  m->PlayGameBG("varn_mainbg", AudioManager::kMusicVolume);
  // Holding the old sound keeps the object alive after the manager drops it, so its released state
  // can still be read.
  const auto menu = m->bgm;
  frames(3);
  m->PlayGameBG("varn_bg_0", AudioManager::kMusicVolume);
  EXPECT_EQ(menu->source, eng::kNoChannel);
  EXPECT_FALSE(holds(m, menu));
  EXPECT_EQ(m->bgm->clipName, "varn_bg_0");
  EXPECT_TRUE(m->bgm->playing());
  EXPECT_TRUE(audio().isLooping(m->bgm->source));
  EXPECT_FLOAT_EQ(audio().volume(m->bgm->source), 0.1f);

  // The first turn asks for "varn_bg_0" while that clip is already playing, the later ones switch
  // each time. Either way one background and one channel must remain.
  for (int i = 0; i < 20; ++i) m->PlayGameBG(i % 2 ? "varn_mainbg" : "varn_bg_0", AudioManager::kMusicVolume);
  EXPECT_EQ(m->sounds.size(), 1u);
  EXPECT_EQ(audio().channelCount(), channels + 1);
  frames(200);  // over 3 s of a 2 s clip: music never counts as finished
  EXPECT_TRUE(holds(m, m->bgm));
  EXPECT_TRUE(m->bgm->playing());
}

// ---- missing clips ----

TEST_F(AudioManagerTest, AMissingClipLogsOneLinePlaysSilenceAndTheCallerGoesOn) {
  struct Case {
    const char* what;
    // Run twice per case: the first failure logs the line, the second must stay quiet.
    std::function<void(AudioManager*)> call;
  };
  const Case cases[] = {
      {"one-shot", [](AudioManager* m) { m->PlayNewSound("nope"); }},
      {"one-shot through the game's sound call", [](AudioManager*) { GameHooks::playSound("nope"); }},
      {"music", [](AudioManager* m) { m->PlayGameBG("nope", 0.1f); }},
      {"drag sound",
       [](AudioManager* m) {
         m->RegisterLoopSnd("nope");
         m->playLoopSnd(0);
         m->DisposLoopSnd("nope");
       }},
      {"kept sound", [](AudioManager* m) { m->RegisterSaveSnd("nope", 0.5f); }},
      {"repeated one-shot", [](AudioManager* m) { m->playLongSegSnd("nope", 0.05f, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<eng::World>(platform, &store);
    // The platform outlives the world, and the backend remembers which clips it already reported.
    // Without this, each case after the first would find no line, as they share the name "nope".
    platform.nullAudio().setSoundsFolder(dir.path());  // forget the earlier failure
    AudioManager* m = start();
    const int channels = audio().channelCount();
    bool wentOn = false;
    c.call(m);
    c.call(m);
    wentOn = true;
    // Ten frames are 0.156 s, just over the 0.15 s that three plays at 0.05 s span, so the
    // repeated one-shot has had its turns before the checks.
    frames(10);
    EXPECT_TRUE(wentOn);
    ASSERT_EQ(lines.size(), 1u);
    // The logged name carries the "Sounds/" prefix that the manager puts in front of the clip
    // name.
    EXPECT_NE(lines[0].find("\"Sounds/nope\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("packaged Sounds folder"), std::string::npos) << lines[0];
    EXPECT_TRUE(m->sounds.empty());
    EXPECT_EQ(audio().channelCount(), channels);
    // Sounds that exist still play afterwards.
    EXPECT_TRUE(m->PlayNewSound("long")->playing());
  }
}

TEST_F(AudioManagerTest, ASilentSoundAnswersLikeAReleasedOne) {
  AudioManager* m = start();
  // The caller gets a real object even without a clip, so it can use the result with no null
  // check. The calls below must all work without a channel.
  const auto s = m->PlayNewSound("nope", false, nullptr, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->hasClip());
  EXPECT_EQ(s->name, "Sounds/nope");
  EXPECT_FALSE(s->playing());
  EXPECT_FLOAT_EQ(s->progress(), 0.0f);
  EXPECT_TRUE(s->finished());
  s->Mute(true);
  s->PlayOrPause(true);
  int ran = 0;
  s->callback = [&ran] { ++ran; };
  // The callback runs at the first Finish() only, so code waiting for a missing sound goes on, and
  // goes on once.
  s->Finish();
  s->Finish();
  EXPECT_EQ(ran, 1);
}

// ---- releasing finished sounds ----

TEST_F(AudioManagerTest, FinishedOneShotsLeaveOnePerFrame) {
  AudioManager* m = start();
  const int channels = audio().channelCount();
  int firstDone = 0, secondDone = 0;
  // Both clips have 80 samples and start together, so both reach their end at 5 × 16. Only one
  // finished sound is let go per frame, in the order they were started.
  const auto a = m->PlayNewSound("short", false, [&firstDone] { ++firstDone; });
  const auto b = m->PlayNewSound("short2", false, [&secondDone] { ++secondDone; });
  int aLeft = -1, bLeft = -1;
  for (int f = 1; f <= 20; ++f) {
    frames(1);
    if (aLeft < 0 && !holds(m, a)) aLeft = f;
    if (bLeft < 0 && !holds(m, b)) bLeft = f;
  }
  // Both end on the fifth frame; the second goes a frame later.
  EXPECT_EQ(aLeft, 5);
  EXPECT_EQ(bLeft, 6);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
  // Leaving the set also gives the channel back; the copy held here merely keeps the object
  // readable.
  EXPECT_EQ(a->source, eng::kNoChannel);
  EXPECT_EQ(audio().channelCount(), channels);
}

TEST_F(AudioManagerTest, WhenAOneShotCountsAsFinished) {
  struct Case {
    const char* what;
    std::function<AudioManager::SoundPtr(AudioManager*)> make;
    float dt;
    int framesInSet;  // frames it is still held after; -1: held throughout
  };
  // A sound that has not started gets a few frames of grace, while one that was stopped goes at
  // the next frame. The looping row passes the end of its 80 samples four times in 20 frames and
  // must still be held.
  const Case cases[] = {
      {"never started: let go at the fourth look", [](AudioManager* m) { return m->NewSound("long", false, nullptr, 1); },
       kFrame, 3},
      {"stopped by its caller", [](AudioManager* m) {
         auto s = m->PlayNewSound("long");
         s->PlayOrPause(false);
         return s;
       }, kFrame, 0},
      {"asked to play while playing, which stops it", [](AudioManager* m) {
         auto s = m->PlayNewSound("long");
         s->playing(true);
         return s;
       }, kFrame, 0},
      {"playing but not moved yet (frames of no time)", [](AudioManager* m) { return m->PlayNewSound("long"); }, 0.0f, -1},
      {"playing", [](AudioManager* m) { return m->PlayNewSound("long"); }, kFrame, -1},
      {"looping", [](AudioManager* m) { return m->PlayNewSound("short", true); }, kFrame, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start();
    const auto s = c.make(m);
    // Counts the frames after which the sound is still in the set. For the first row it is there
    // after frames 1, 2 and 3 and gone after the fourth, which gives 3. The loop ends at 20, the
    // count expected for -1.
    int held = 0;
    for (int f = 0; f < 20 && holds(m, s); ++f) {
      frames(1, c.dt);
      if (holds(m, s)) ++held;
    }
    EXPECT_EQ(held, c.framesInSet < 0 ? 20 : c.framesInSet);
  }
}

TEST_F(AudioManagerTest, AKeptSoundPlaysAgainAfterItWasReleased) {
  AudioManager* m = start();
  const auto s = m->PlayNewSound("short");
  frames(10);
  ASSERT_FALSE(holds(m, s));
  // Playing a released sound again must give it a new channel, put it back into the set so that it
  // is released once more, and set its volume again.
  s->playing(true);  // the caller kept it and plays it again
  EXPECT_TRUE(holds(m, s));
  EXPECT_TRUE(s->playing());
  EXPECT_FLOAT_EQ(audio().volume(s->source), 1.0f);
}

// ---- volumes ----

TEST_F(AudioManagerTest, VolumesAreClampedToZeroAndOne) {
  // Values out of range are corrected without a word, since 15 simply means full volume. NaN
  // compares false with every bound, so it needs a rule of its own: silence and a warning.
  const struct {
    float in, out;
    bool warns;
  } cases[] = {{0.35f, 0.35f, false}, {1.5f, 1.0f, false}, {15.0f, 1.0f, false}, {-0.5f, 0.0f, false},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    world = std::make_unique<eng::World>(platform, &store);
    AudioManager* m = start();
    const auto once = m->PlayNewSound("long", false, nullptr, c.in);
    m->PlayGameBG("varn_bg_0", c.in);
    const auto kept = m->RegisterSaveSnd("short", c.in);
    for (const auto& s : {once, m->bgm, kept}) EXPECT_FLOAT_EQ(audio().volume(s->source), c.out);
    // One warning for each of the three sounds made with NaN: the one-shot, the music and the kept
    // sound.
    EXPECT_EQ(lines.size(), c.warns ? 3u : 0u);
  }
}

// ---- interface sounds ----

TEST_F(AudioManagerTest, KeptInterfaceSoundsRestartFromTheBeginning) {
  struct Case {
    const char* clip;
    float volume;
    void (AudioManager::*play)();
  };
  const Case cases[] = {
      {"zoom", 0.65f, &AudioManager::playZoom},
      {"Item_to_picked_up", 0.35f, &AudioManager::PlayPickUp},
      {"uiclick", 0.75f, &AudioManager::PlayUIClick},
  };
  AudioManager* m = start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    const auto kept = m->saveSnd.at(c.clip);
    EXPECT_FLOAT_EQ(audio().volume(kept->source), c.volume);
    EXPECT_FALSE(kept->playing());
    (m->*c.play)();
    EXPECT_TRUE(kept->playing());
    frames(10);
    EXPECT_EQ(audio().positionSamples(kept->source), 10 * kSamplesPerFrame);
    (m->*c.play)();  // again while it plays: it starts over instead of stopping
    EXPECT_TRUE(kept->playing());
    EXPECT_EQ(audio().positionSamples(kept->source), 0);
    // The clip lasts 32 frames, so it ends on its own here. Unlike a one-shot it keeps its
    // channel, ready for the next click.
    frames(40);  // past the end of its 32 frames, and kept
    EXPECT_FALSE(kept->playing());
    EXPECT_NE(kept->source, eng::kNoChannel);
    EXPECT_FALSE(holds(m, kept));
  }
}

TEST_F(AudioManagerTest, HintAndChapterEndPlayTheirClips) {
  AudioManager* m = start();
  m->PlayHint();
  m->PlayGameWin();
  ASSERT_EQ(m->sounds.size(), 2u);
  EXPECT_EQ(m->sounds[0]->clipName, "hintsSound");
  EXPECT_EQ(m->sounds[1]->clipName, "gameWin");
  EXPECT_TRUE(m->sounds[0]->playing() && m->sounds[1]->playing());
}

TEST_F(AudioManagerTest, ARepeatedSoundPlaysAtItsInterval) {
  AudioManager* m = start();
  // The first play comes after one interval, not at once. The plays fall on frames 32, 64 and 96.
  m->playLongSegSnd("long", 0.5f, 3);
  const struct {
    int frames;
    std::size_t playing;
  } checks[] = {{20, 0}, {20, 1}, {32, 2}, {32, 3}, {64, 3}};  // 0.5 s is 32 frames
  for (const auto& c : checks) {
    frames(c.frames);
    SCOPED_TRACE("at " + std::to_string(world->time().time) + " s");
    EXPECT_EQ(m->sounds.size(), c.playing);
  }
}

// ---- the game's sound calls ----

TEST_F(AudioManagerTest, TheGameSoundCallsReachTheManagerOnceItStarted) {
  // The hooks are empty until init() fills them, so game code must test a hook before calling it.
  EXPECT_FALSE(GameHooks::playSound);
  AudioManager* m = start();
  GameHooks::playSound("short");
  GameHooks::playGameBG("varn_mainbg", AudioManager::kMusicVolume);
  GameHooks::playZoom();
  GameHooks::playPickUp();
  GameHooks::playUseItem();
  GameHooks::playClick();
  // Only "short" and the music are in the set: zoom and pick-up play kept sounds, and neither
  // playUseItem nor playClick adds a one-shot. The uiclick sound stays silent as well.
  ASSERT_EQ(m->sounds.size(), 2u);
  EXPECT_EQ(m->sounds[0]->clipName, "short");
  EXPECT_EQ(m->bgm->clipName, "varn_mainbg");
  EXPECT_TRUE(m->saveSnd.at("zoom")->playing());
  EXPECT_TRUE(m->saveSnd.at("Item_to_picked_up")->playing());
  EXPECT_FALSE(m->saveSnd.at("uiclick")->playing());

  // From here on m points to nothing; only the backend and the hooks may be looked at.
  world.reset();  // the manager ends with its world and gives back every channel
  EXPECT_EQ(audio().channelCount(), 0);
  EXPECT_FALSE(GameHooks::playSound);
  EXPECT_FALSE(GameHooks::playZoom);
}

TEST_F(AudioManagerTest, StartsOnce) {
  AudioManager* m = start(false, false);
  const auto zoom = m->saveSnd.at("zoom");
  // The switch now disagrees with the mute state taken at the first init(), so a second one that
  // did its work again would show in isSndTemp or in a new "zoom" sound.
  KestData::Instance()->isSndOn = true;
  m->init();
  EXPECT_TRUE(m->isSndTemp);
  EXPECT_EQ(m->saveSnd.at("zoom"), zoom);
  EXPECT_EQ(AudioManager::Main(), m);
  EXPECT_EQ(AudioManager::GetInstance(), m);
}

}  // namespace

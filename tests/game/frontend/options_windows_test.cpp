// The options windows driven with a finger in a small chapter (or menu-room) scene: the
// in-chapter window's fade and close, its sound button, the options panel's switches and
// lists, the reset and pass windows, the store page, the way out and the back key.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/ui_text.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"
#include "game/frontend/kest_ui_game_end.h"
#include "game/frontend/options_cont1.h"
#include "tests/game/frontend/options_world.h"

namespace options_test {
namespace {

// An empty fixture gives the unparameterised window tests a suite of their own. GoogleTest wants
// one fixture class per suite name, so the parameterised suites below derive from OptionsWorld
// separately.
class OptionsWinTest : public OptionsWorld {};

// ---- the in-chapter window: fade, close, reopen ----

TEST_F(OptionsWinTest, FadesInAndOutByTheFrameTimeAndClosesAfterHideT) {
  start();
  tapUi("UI/OptionsBtn");
  ASSERT_NE(win(), nullptr);
  // allCanClick is the chapter's input gate. It goes false as soon as the window is made and must
  // stay false until the last window is gone.
  EXPECT_FALSE(gm()->allCanClick);
  // Made in the tap's frame, it starts transparent in the next; every frame adds dt / 0.35.
  float last = winAlpha();
  // The bound only has to show that the fade is near its start. The exact rate is measured below
  // as the difference between two neighbouring frames, so the number of frames the tap took does
  // not matter.
  EXPECT_LT(last, 0.15f);
  steps(1);
  EXPECT_NEAR(winAlpha() - last, kDt / 0.35f, 1e-5f);
  // These frames must outlast the rest of the 0.35 s fade. The exact comparison with 1 then holds
  // only because the alpha is clamped and does not overshoot or stop just short.
  steps(30);
  EXPECT_EQ(winAlpha(), 1.0f) << "clamped to exactly 1";

  tapUi(kWin + "Cont/Close");
  // The fade out has already begun when the tap returns, so its rate is also taken from a
  // difference and not from 1.
  const float afterTap = winAlpha();
  EXPECT_LT(afterTap, 1.0f);
  steps(1);
  EXPECT_NEAR(afterTap - winAlpha(), kDt / 0.35f, 1e-5f);
  EXPECT_TRUE(shown(gm()->optionsWin.get())) << "still fading";
  EXPECT_FALSE(gm()->allCanClick);
  // Long enough for both the fade and the delayed close. Hiding the window and opening the gate
  // belong together: a gate opened earlier would let taps through to the chapter under a visible
  // window.
  steps(25);
  EXPECT_EQ(winAlpha(), 0.0f) << "clamped to exactly 0";
  EXPECT_FALSE(shown(gm()->optionsWin.get()));
  EXPECT_TRUE(gm()->allCanClick) << "the chapter has its input back";

  // The window is made once; opening it again fades it in from where it is.
  tapUi("UI/OptionsBtn");
  steps(30);
  EXPECT_EQ(winAlpha(), 1.0f);
  // A single child shows that the hidden window was shown again and no second copy was made.
  EXPECT_EQ(gm()->popUICont->children().size(), 1u);
}

// Close only schedules the hiding and the opening of the gate. If show() left that pending, the
// close would fire later on a window that is meant to be open.
TEST_F(OptionsWinTest, ShowingTheWindowDuringItsFadeOutCancelsTheClose) {
  start();
  openWin();
  tapUi(kWin + "Cont/Close");
  steps(8);
  ASSERT_LT(winAlpha(), 1.0f);
  // Called directly, because the gate is still closed during the fade out and the options button
  // does not act behind a closed gate.
  win()->show();
  // Runs well past the moment when the cancelled close would have fired, and past the new fade in.
  steps(60);
  EXPECT_TRUE(shown(gm()->optionsWin.get())) << "the pending close must not hide it";
  EXPECT_EQ(winAlpha(), 1.0f);
  EXPECT_FALSE(gm()->allCanClick) << "nor open the gate under it";
}

// ---- the single sound button ----

struct SoundCase {
  // One row is the state before and after each of two presses. In the second row sounds are on and
  // music off; one press gives sounds off and music on, the next gives sounds on and music off.
  // Music is flipped from its own value and is not copied from the sound switch.
  const char* name;
  bool snd, music;                    // before
  bool snd1, music1, snd2, music2;    // after one press, after two
};

class SoundButtonTest : public OptionsWorld, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundButtonTest, SwitchesSoundsAndFlipsTheMusicWithThem) {
  const SoundCase& c = GetParam();
  start();
  // Set before the window opens, so that the first pass also checks that the opening window picks
  // its button from the game state.
  data()->setSnd(c.snd);
  data()->setMusic(c.music);
  openWin();
  const struct {
    bool snd, music;
  } after[] = {{c.snd1, c.music1}, {c.snd2, c.music2}};
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press + 1);
    // Read again on each pass, because the press swaps the two buttons: exactly one is shown at a
    // time, and the tap has to land on that one.
    const bool on = data()->isSndOn;
    EXPECT_EQ(shown(kWin + "Cont/SndOnBtn"), on);
    EXPECT_EQ(shown(kWin + "Cont/SndOffBtn"), !on);
    tapUi(kWin + (on ? "Cont/SndOnBtn" : "Cont/SndOffBtn"));
    EXPECT_EQ(data()->isSndOn, after[press].snd);
    EXPECT_EQ(data()->isMusicOn, after[press].music);
    EXPECT_TRUE(store_.has("isSndOn"));
    // The audio flags have the opposite sense to the switches: true means muted.
    EXPECT_EQ(audio()->isSndTemp, !after[press].snd) << "sounds muted while off";
    EXPECT_EQ(audio()->isMusicTemp, !after[press].music) << "music muted while off";
    EXPECT_EQ(shown(kWin + "Cont/SndOnBtn"), after[press].snd);
    EXPECT_EQ(shown(kWin + "Cont/SndOffBtn"), !after[press].snd);
  }
}

// The last argument turns the row's name into the test's name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(OptionsWin, SoundButtonTest,
                         ::testing::ValuesIn(std::vector<SoundCase>{
                             {"BothOnTurnBothOffThenOn", true, true, false, false, true, true},
                             {"MusicOffComesOnAsSoundsGoOff", true, false, false, true, true, false},
                             {"SoundsOffMusicOn", false, true, true, false, false, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the reset window ----

struct ResetCase {
  const char* name;
  bool duringFadeOut;  // Reset pressed while the window fades out after Close
};

class ResetWindowTest : public OptionsWorld, public ::testing::WithParamInterface<ResetCase> {};

// The reset window replaces the options window without ever opening the gate in between. The gate
// opens only at the end, when No has led back to the options window and that one has been closed
// too.
TEST_P(ResetWindowTest, KeepsTheGateClosedWhileItShowsAndNoGoesBackToTheOptions) {
  start();
  openWin();
  // A few frames into the fade a close is still pending, while the window is visible enough to
  // take a tap. That pending close must neither hide the reset window's successor nor open the
  // gate.
  if (GetParam().duringFadeOut) {
    tapUi(kWin + "Cont/Close");
    steps(3);
  }
  tapUi(kWin + "Cont/ResetBtn");
  ASSERT_NE(gm()->reset.get(), nullptr);
  EXPECT_TRUE(shown(gm()->reset.get()));
  EXPECT_FALSE(shown(gm()->optionsWin.get()));
  steps(60);  // longer than any fade or pending close
  EXPECT_TRUE(shown(gm()->reset.get()));
  EXPECT_FALSE(gm()->allCanClick) << "the gate stays closed while the reset window shows";
  // A tap on the options button now must do nothing, otherwise two windows would show at once.
  tapUi("UI/OptionsBtn");
  EXPECT_FALSE(shown(gm()->optionsWin.get())) << "the options button is blocked";

  tapUi("UI/PopUICont/ResetWin/NoBtn");
  EXPECT_FALSE(shown(gm()->reset.get()));
  EXPECT_TRUE(shown(gm()->optionsWin.get())) << "back in the in-chapter window";
  EXPECT_FALSE(gm()->allCanClick);
  // In the fade-out case the window was left partly transparent, so reaching 1 shows that coming
  // back restarts the fade in.
  steps(30);
  EXPECT_EQ(winAlpha(), 1.0f);
  tapUi(kWin + "Cont/Close");
  steps(30);
  EXPECT_TRUE(gm()->allCanClick);
}

INSTANTIATE_TEST_SUITE_P(ResetGameWin, ResetWindowTest,
                         ::testing::ValuesIn(std::vector<ResetCase>{{"FromTheOpenWindow", false},
                                                                    {"DuringTheFadeOut", true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the options panel ----

class OptionsPanelTest : public OptionsWorld {};

struct CloseCase {
  const char* name;
  bool chapter;
};

class PanelCloseTest : public OptionsWorld, public ::testing::WithParamInterface<CloseCase> {};

// The same Close button ends in two ways. In a chapter the in-chapter window takes over, so the
// gate stays closed; in the menu room nothing is left open, so the gate opens and the click is
// heard.
TEST_P(PanelCloseTest, InAChapterClosingReturnsToTheInChapterWindowElseItClicks) {
  const bool chapter = GetParam().chapter;
  start(chapter);
  openPanel();
  ASSERT_TRUE(shown(gm()->options.get()));
  ASSERT_FALSE(gm()->allCanClick);
  tapUi(kPanel + "Close");
  EXPECT_FALSE(shown(gm()->options.get()));
  // In the menu room the in-chapter window may never have been made, so the pointer is tested
  // before asking whether it shows.
  EXPECT_EQ(gm()->optionsWin && shown(gm()->optionsWin.get()), chapter);
  EXPECT_EQ(gm()->allCanClick, !chapter) << "the gate opens only when no window is left";
  EXPECT_EQ(uiClickPlaying(), !chapter) << "the interface click only in the menu room";
}

INSTANTIATE_TEST_SUITE_P(OptionsCont, PanelCloseTest,
                         ::testing::ValuesIn(std::vector<CloseCase>{{"InAChapter", true}, {"InTheMenuRoom", false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each switch is pressed twice and compared in three places: the game state, the check mark and
// the effect on the audio or the platform. Music starts off, so its presses give on and then off;
// the other two start on and give off and then on.
TEST_F(OptionsPanelTest, TheSwitchesFollowTheGameStateAndFlipIt) {
  start();
  data()->setSnd(true);
  data()->setMusic(false);
  data()->setFullScreen(true);
  // The platform is set as well as the game state, so that both agree before the first press.
  platform_.setFullScreen(true);
  openPanel();
  // The lambdas capture nothing and so convert to plain function pointers. For FullBtn, "muted"
  // means that the platform is not in full screen, which lets one loop check all three switches.
  struct Switch {
    const char* button;
    bool (*state)(const KestData*);
    bool (*muted)(const AudioManager*, const eng::HeadlessPlatform&);
  };
  const Switch switches[] = {
      {"SndBtn", [](const KestData* d) { return d->isSndOn; },
       [](const AudioManager* a, const eng::HeadlessPlatform&) { return a->isSndTemp; }},
      {"MusicBtn", [](const KestData* d) { return d->isMusicOn; },
       [](const AudioManager* a, const eng::HeadlessPlatform&) { return a->isMusicTemp; }},
      {"FullBtn", [](const KestData* d) { return d->isFullScreen; },
       [](const AudioManager*, const eng::HeadlessPlatform& p) { return !p.isFullScreen(); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.button);
    const std::string check = kPanel + s.button + "/Check";
    const bool before = s.state(data());
    EXPECT_EQ(shown(check), before) << "set when the panel shows";
    for (int press = 1; press <= 2; ++press) {
      tapUi(kPanel + s.button);
      const bool now = press == 1 ? !before : before;
      EXPECT_EQ(s.state(data()), now);
      EXPECT_EQ(shown(check), now);
      EXPECT_EQ(s.muted(audio(), platform_), !now);
    }
  }
  EXPECT_TRUE(uiClickPlaying());
}

// A stored index of -1 means that nothing was chosen yet. An index past the nine entries, such as
// 12, is treated the same way. The default screen size is not in the list, so those rows expect a
// selection of -1 with the size itself as caption.
struct ResCase {
  const char* name;
  int stored;          // resIndex before the panel starts
  int value;           // the list's selection
  const char* caption;
  eng::Vec2 screen{1224, 684};  // the window when the panel starts
};

class StoredSelectionTest : public OptionsWorld, public ::testing::WithParamInterface<ResCase> {};

// The list never reads blank: the stored entry, else the window's present size (selected
// when it is an entry).
TEST_P(StoredSelectionTest, TheStoredResolutionIsSelectedElseThePresentSizeIsShown) {
  const ResCase& c = GetParam();
  platform_.setScreenSize(c.screen);
  start();
  // Must be set before the panel opens, since the panel makes its selection when it starts.
  data()->resIndex = c.stored;
  data()->lanIndex = 3;
  openPanel();
  EXPECT_EQ(dropdown("ResDropdown")->options.size(), 9u);
  EXPECT_EQ(dropdown("ResDropdown")->value(), c.value);
  EXPECT_EQ(dropdown("ResDropdown")->caption->text, c.caption);
  EXPECT_EQ(dropdown("LanDropdown")->options.size(), 7u);
  EXPECT_EQ(dropdown("LanDropdown")->value(), 3);
  EXPECT_EQ(dropdown("LanDropdown")->caption->text, "Русский");
  // The platform's window size stays zero until something sets it, so zero proves that filling the
  // list did not count as a pick.
  EXPECT_EQ(platform_.windowSize(), eng::Vec2(0.0f)) << "selecting on start changes no window";
}

INSTANTIATE_TEST_SUITE_P(OptionsCont, StoredSelectionTest,
                         ::testing::ValuesIn(std::vector<ResCase>{
                             {"FirstRunShowsThePresentSize", -1, -1, "1224 \u00d7 684"},
                             {"FirstRunInAListedSizeSelectsIt", -1, 0, "1280 \u00d7 720", {1280, 720}},
                             {"StoredEntry", 2, 2, "1600 \u00d7 900"},
                             {"StaleIndexShowsThePresentSize", 12, -1, "1224 \u00d7 684"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The size is filled in only for entries that apply; a rejected entry must leave the old size in
// place.
struct EntryCase {
  const char* entry;
  bool applies;
  int w = 0, h = 0;
};

// Besides the single star, both sides must be whole numbers above zero: "19x0*1080", "0*720" and
// "-5*720" each have one star and are still rejected.
TEST_F(OptionsPanelTest, AResolutionEntryIsAWindowSizeWithExactlyOneStar) {
  const EntryCase cases[] = {
      {"1920*1080", true, 1920, 1080}, {"1920", false}, {"1*2*3", false}, {"*", false},
      {"19x0*1080", false},            {"0*720", false}, {"-5*720", false}, {"800*600", true, 800, 600},
  };
  start();
  platform_.setFullScreen(true);
  openPanel();
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.entry);
    // Every pass starts from a known size, no stored key and index -1, so that an effect of the
    // previous entry cannot pass for one of this entry.
    platform_.setWindowSize(1224, 684);
    store_.remove("resIndex");
    data()->resIndex = -1;
    panel()->allResolution = {"1280*720", c.entry};
    // The list starts on entry 0, so that picking entry 1 is a real change; picking the selected
    // entry again would do nothing.
    OptionsCont::UpdateDropdownView(dropdown("ResDropdown"), panel()->allResolution, 0);
    pick("ResDropdown", 1);
    // Size, index and stored key change together or not at all. "800*600" gives 800 by 600 and
    // index 1, while "1920" leaves 1224 by 684, index -1 and no key.
    EXPECT_EQ(platform_.screenSize(), c.applies ? eng::Vec2(c.w, c.h) : eng::Vec2(1224, 684));
    EXPECT_EQ(data()->resIndex, c.applies ? 1 : -1);
    EXPECT_EQ(store_.has("resIndex"), c.applies);
    EXPECT_TRUE(platform_.isFullScreen()) << "the full-screen state is kept";
  }
}

TEST_F(OptionsPanelTest, PickingTheSameResolutionAgainChangesNothingMore) {
  start();
  openPanel();
  pick("ResDropdown", 3);
  EXPECT_EQ(platform_.windowSize(), eng::Vec2(1920, 1080));
  EXPECT_EQ(data()->resIndex, 3);
  // The fallback -9 is no valid index, so a missing key fails the comparison.
  EXPECT_EQ(store_.getInt("resIndex").value_or(-9), 3);
  pick("ResDropdown", 3);
  // The size change is logged, so one matching line after two picks shows that the second pick did
  // not apply the size again.
  EXPECT_EQ(log_.count("1920::1080"), 1) << "one change, one size, one write of resIndex";
  EXPECT_FALSE(dropdown("ResDropdown")->isOpen());
}

// The index, the language in use, the stored key and the caption must all agree; index 2 is German
// in the list.
TEST_F(OptionsPanelTest, PickingALanguageSwitchesToItAndStoresIt) {
  start();
  openPanel();
  pick("LanDropdown", 2);
  EXPECT_EQ(data()->lanIndex, 2);
  EXPECT_EQ(data()->nowLan, EnumLan::German);
  EXPECT_EQ(store_.getInt("lanIndex").value_or(-9), 2);
  EXPECT_EQ(dropdown("LanDropdown")->caption->text, "Deutsch");
}

// ---- the store page ----

struct StoreCase {
  // The null pointers choose defaults on the way in and mean "nothing opened" on the way out.
  const char* name;
  const char* packageId;  // null: the game's own
  const char* storePage;  // null: the default
  const char* opened;     // null: nothing opened
};

class StoreLinkTest : public OptionsWorld, public ::testing::WithParamInterface<StoreCase> {
 protected:
  // Environment variables belong to the whole process, so they are removed here; otherwise a later
  // case would inherit this row's package or page.
  void TearDown() override {
    unsetenv("VELLAMAR_PACKAGE_ID");
    unsetenv("VELLAMAR_STORE_PAGE");
    OptionsWorld::TearDown();
  }
};

TEST_P(StoreLinkTest, RateOpensTheStorePageOfAValidPackageOnlyOnce) {
  const StoreCase& c = GetParam();
  // Set before the scene starts, so the values are in place whenever the link is built. A null
  // field leaves the variable unset, which selects the default.
  if (c.packageId) setenv("VELLAMAR_PACKAGE_ID", c.packageId, 1);
  if (c.storePage) setenv("VELLAMAR_STORE_PAGE", c.storePage, 1);
  start();
  openWin();
  tapUi(kWin + "Cont/RateBtn");
  // The opened address is the store page with the package id appended. An id with a slash, a
  // space, an ampersand or only one part opens nothing and logs one error.
  if (c.opened) {
    ASSERT_EQ(platform_.openedUrls().size(), 1u);
    EXPECT_EQ(platform_.openedUrls().front(), c.opened);
    EXPECT_EQ(log_.countAt(eng::log::Level::Error, "storeLink"), 0);
  } else {
    EXPECT_TRUE(platform_.openedUrls().empty());
    EXPECT_EQ(log_.countAt(eng::log::Level::Error, "storeLink"), 1) << "a bad id is logged";
  }
  // The rating counts as done in both branches, even when no page was opened.
  EXPECT_TRUE(data()->hasRate);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsWin, StoreLinkTest,
    ::testing::ValuesIn(std::vector<StoreCase>{
        {"TheGamesOwnPage", nullptr, nullptr, "market://details?id=com.tarnwell.vellamar"},
        {"AConfiguredPage", "org.example.game_2", "https://store.example/app?id=",
         "https://store.example/app?id=org.example.game_2"},
        {"PathInTheId", "com.x/../y", nullptr, nullptr},
        {"SpaceInTheId", "a b", nullptr, nullptr},
        {"QueryInTheId", "com.x&evil=1", nullptr, nullptr},
        {"OnePartOnly", "vellamar", nullptr, nullptr},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- leaving, the language list, the pass window, the back key ----

TEST_F(OptionsWinTest, ExitLoadsTheMenuRoomOfTheBaseGameThroughTheFade) {
  // The statics get values that differ from the expected ones, so the test shows that Exit resets
  // the scene, the index and the pack together. A leftover pack index would send the menu room to
  // the wrong pack.
  start();
  Load::SceneName = "lvl7";
  Load::SceneIndex = 7;
  Load::packIndex = 2;
  openWin();
  // Buttons act on the finger's down: the fade has begun in that frame.
  platform_.fingers().press(1, find(kWin + "Cont/ExitBtn")->getComponent<eng::UiRect>()->screenRect().center());
  steps(1);
  EXPECT_EQ(Load::SceneName, "SelectScene");
  EXPECT_EQ(Load::SceneIndex, 0);
  EXPECT_EQ(Load::packIndex, 0);
  ASSERT_NE(LevelChanger::instance(), nullptr);
  // There are two destinations: the fade leads to the loading scene, while Load's statics name the
  // scene to be loaded after it.
  EXPECT_EQ(LevelChanger::instance()->sceneName, Load::kLoadScene);
  EXPECT_TRUE(LevelChanger::instance()->fading());
  platform_.fingers().release(1);
  // Statics outlive the test, so the scene name is put back; the other two are already 0.
  Load::SceneName = "lvl0";
}

TEST_F(OptionsWinTest, TheLanguageButtonOpensTheListOverTheWindow) {
  start();
  openWin();
  gm()->languageSelect_PF = "PassGameWin";  // any template stands for the list here
  tapUi(kWin + "Cont/LangBtn");
  ASSERT_NE(gm()->languageSelect.get(), nullptr);
  EXPECT_TRUE(shown(gm()->languageSelect.get()));
  EXPECT_TRUE(shown(gm()->optionsWin.get()));
  // Later children are in front, so the list must be the last child to cover the window that stays
  // open beneath it.
  EXPECT_EQ(gm()->popUICont->children().back().get(), gm()->languageSelect.get()) << "in front";
}

struct PassCase {
  const char* name;
  const char* button;
};

class PassWindowTest : public OptionsWorld, public ::testing::WithParamInterface<PassCase> {};

// Both buttons must leave the same state: window hidden, gate open and no HideImg showing.
TEST_P(PassWindowTest, BothAnswersGoToTheChapterController) {
  start();
  gm()->ShowPassGame();
  ASSERT_TRUE(shown(gm()->passGame.get()));
  ASSERT_FALSE(gm()->allCanClick);
  tapUi(std::string("UI/PopUICont/PassGameWin/") + GetParam().button);
  EXPECT_FALSE(shown(gm()->passGame.get()));
  EXPECT_TRUE(gm()->allCanClick);
  EXPECT_FALSE(shown("UI/HideImg"));
}

INSTANTIATE_TEST_SUITE_P(PassGameWin, PassWindowTest,
                         ::testing::ValuesIn(std::vector<PassCase>{{"Ok", "OkBtn"}, {"No", "NoBtn"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EscapeKeyCase {
  const char* name;
  bool chapter;
};

class EscapeKeyTest : public OptionsWorld, public ::testing::WithParamInterface<EscapeKeyCase> {};

// The back key does in a chapter what the options button does. In the menu room it opens nothing
// and leaves the gate as it was.
TEST_P(EscapeKeyTest, EscapeOpensTheInChapterWindowOnlyInAChapter) {
  const bool chapter = GetParam().chapter;
  start(chapter);
  platform_.pressBackKey();
  steps(1);
  EXPECT_EQ(gm()->optionsWin && shown(gm()->optionsWin.get()), chapter);
  EXPECT_EQ(gm()->allCanClick, !chapter);
  if (!chapter) return;
  // Let the fade finish first, so that the second press meets a fully open window.
  steps(30);
  EXPECT_EQ(winAlpha(), 1.0f);
  platform_.pressBackKey();
  steps(1);
  EXPECT_EQ(gm()->popUICont->children().size(), 1u) << "a second press opens nothing more";
}

INSTANTIATE_TEST_SUITE_P(KestManager, EscapeKeyTest,
                         ::testing::ValuesIn(std::vector<EscapeKeyCase>{{"InAChapter", true}, {"InTheMenuRoom", false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the in-chapter menu ----

struct MenuCase {
  // The op is the name under which the menu's handler is invoked. The window is a std::string so
  // that it can be joined to a path literal.
  const char* name;
  const char* op;
  std::string window;  // the window shown afterwards
};

class InChapterMenuTest : public OptionsWorld, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(InChapterMenuTest, EachButtonOpensItsWindow) {
  const MenuCase& c = GetParam();
  start();
  // The menu component is added by hand, so its handlers run without any buttons of their own.
  // Invoking by name also checks that the name is known to the component.
  auto* menu = find("UI")->addComponent<OptionsCont1>();
  ASSERT_TRUE(menu->invokeNow(c.op));
  steps(1);
  eng::SceneObject* w = find("UI/PopUICont/" + c.window);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(shown(w));
  EXPECT_FALSE(gm()->allCanClick);
}

INSTANTIATE_TEST_SUITE_P(OptionsCont1, InChapterMenuTest,
                         ::testing::ValuesIn(std::vector<MenuCase>{
                             {"Resume", "onResumeBtn", "OptionWin"},
                             {"Options", "onOptionsBtn", "OptionsPanel"},
                             {"Restart", "onRestartBtn", "ResetWin"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The same way out as the Exit button, reached from the other menu: the target is set and the fade
// is running at once, without a frame in between.
TEST_F(OptionsWinTest, TheMainMenuButtonFadesToTheMenuRoom) {
  start();
  auto* menu = find("UI")->addComponent<OptionsCont1>();
  menu->onMainMenuBtn();
  EXPECT_EQ(Load::SceneName, "SelectScene");
  EXPECT_TRUE(LevelChanger::instance()->fading());
  Load::SceneName = "lvl0";
}

// ---- the end panel ----

TEST_F(OptionsWinTest, TheEndPanelShowsTheStoredPlayTime) {
  start();
  data()->sumTotalTime = 3725;
  // The panel starts inactive and a lookup by path finds only active objects, so it is reached
  // through its parent. After Show() the path lookup for its Time text works.
  eng::SceneObject* end = find("UI")->findChild("GameEndPanel");
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(shown(end));
  end->getComponent<KestUIGameEnd>()->Show();
  EXPECT_TRUE(shown(end));
  // 3725 s is 1 hour (3600), 2 minutes (120) and 5 seconds, each padded to two digits.
  EXPECT_EQ(find("UI/GameEndPanel/Time")->getComponent<eng::UiText>()->text, ": 01:02:05");
  EXPECT_EQ(log_.count("KestData.sumTotalTime:::3725"), 1);
}

}  // namespace
}  // namespace options_test

// Chapters 14 and 15 (from its content pack) played by the built game (--autoplay) and killed
// again and again, as a power cut or a task killer would: real SIGKILLs at seeded random moments of a run, and kills of the
// store itself just before or just after its k-th write (VELLAMAR_STORE_KILL, k seeded over
// every write of a whole run). Each chain of kills starts from an empty data folder and ends
// with a run that plays on to the end.
//
// After every kill the settings file must be sound (PRAGMA integrity_check) and say one
// consistent thing: the tools held are exactly those the saved steps imply (taken by a
// finished GetItem step, not yet used up by a finished step), no tool twice, no saved step
// lost since the last kill, and a recorded chapter has no progress left. Every resumed run
// that is not killed must end the chapter (exit 0), and every chain must end with the
// chapter recorded: the next chapter open ("maxLevel" 1 after chapter 14, 2 after chapter 15,
// played on a fresh folder) and the chapter's keys deleted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "tests/app/saved_chapter14.h"
#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using saved14::SavedChapter;
using saved14::Stored;
constexpr unsigned kSeed = 1407;
// Chains from an empty folder, and the kills tried in each before the run that goes on to
// the end. Resumed runs are shorter, so some tries end the chapter before their kill; the
// chains go on (to kMaxChains at most) until kMinKills kills have landed.
constexpr int kChains = 110;
constexpr int kMaxChains = 200;
constexpr int kTriesPerChain = 5;
constexpr int kMinKills = 200;

// ---- runs of the game ----

enum class KillKind { Signal, BeforeWrite, AfterWrite };
const char* kindName(KillKind k) {
  return k == KillKind::Signal ? "a SIGKILL" : k == KillKind::BeforeWrite ? "a kill before write" : "a kill after write";
}

struct GameRun {
  bool killed = false;
  int exitCode = -1;
  double seconds = 0;
};

// One run of `--autoplay SCENE` on `dataDir`; `killEnv` arms the store's kill switch, and a
// `killAfter` of more than zero sends SIGKILL that long after the start. Standard error goes
// to `logFile`.
GameRun runGame(const std::string& scene, const std::string& dataDir, const std::string& killEnv,
                std::chrono::microseconds killAfter, const std::string& logFile) {
  std::vector<std::string> args = {vtest::kGameBinary, "--autoplay", scene, "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind(std::string(eng::SqliteStore::kKillEnv) + "=", 0) != 0) env.emplace_back(*e);
  if (!killEnv.empty()) env.push_back(std::string(eng::SqliteStore::kKillEnv) + "=" + killEnv);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  GameRun r;
  const auto start = Clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return r;
  int status = 0;
  if (killAfter.count() > 0) {
    std::this_thread::sleep_until(start + killAfter);
    kill(pid, SIGKILL);
  }
  waitpid(pid, &status, 0);
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The number in "closed after N writes" of a run's log, or 0.
long writesOf(const std::string& logFile) {
  std::ifstream in(logFile);
  long n = 0;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("closed after ");
    if (at == std::string::npos) continue;
    const char* b = line.c_str() + at + 13;
    std::from_chars(b, line.c_str() + line.size(), n);
  }
  return n;
}

// The counts the test reports.
struct Tally {
  int kills[3] = {0, 0, 0};
  int lostSteps = 0, badTools = 0, lostEnds = 0, stuckResumes = 0, damagedStores = 0;
  int chains = 0, runs = 0, endsAgain = 0;
  int total() const { return kills[0] + kills[1] + kills[2]; }
};

class KillResume : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(vtest::kGameBinary)) GTEST_SKIP() << vtest::kGameBinary << " is not built";
    ASSERT_TRUE(tmp_.ok());
    log_ = tmp_.path() + "/run.log";
  }
  // The chapter the runs play; false (the test skipped) when its scene is not there.
  bool useChapter(const SavedChapter& c) {
    chapter_ = c;
    if (!fs::exists(c.source())) return false;
    plan_ = saved14::chapterStepTools(c);
    EXPECT_FALSE(plan_.takes.empty()) << "chapter " << c.chapter << "'s step list could not be read";
    return !plan_.takes.empty();
  }
  Stored readStored(const std::string& dir) const { return saved14::readStored(dir, chapter_); }
  GameRun runGame(const std::string& dir, const std::string& killEnv, std::chrono::microseconds killAfter) const {
    return ::runGame(chapter_.scene, dir, killEnv, killAfter, log_);
  }
  // Chains of kills on fresh folders, each ended by a run that plays on to the end (the
  // counts in tally_; the failures reported as they are found).
  void killAgainAndAgain(unsigned seed);

  // Checks the store a kill left; `before` holds the steps saved at the previous kill.
  void checkAfterKill(const std::string& dir, std::vector<int>& before, const std::string& what) {
    const Stored s = readStored(dir);
    if (!s.exists) {
      EXPECT_TRUE(before.empty()) << what << ": the settings file is gone";
      return;
    }
    if (!s.problem.empty() || s.integrity != "ok") {
      ++tally_.damagedStores;
      ADD_FAILURE() << what << ": the store is damaged: " << s.problem << " " << s.integrity;
      return;
    }
    if (s.maxLevel >= chapter_.ordinal) {
      // Recorded: the progress is gone with it (else its end could run a second time).
      if (s.steps || s.tools) {
        ++tally_.lostEnds;
        ADD_FAILURE() << what << ": the chapter is recorded but its progress is still stored";
      }
      before.assign(plan_.takes.size(), 1);
      return;
    }
    const std::vector<int> steps = s.steps.value_or(std::vector<int>{});
    if (!steps.empty() && steps.size() != plan_.takes.size()) {
      ++tally_.lostSteps;
      ADD_FAILURE() << what << ": " << steps.size() << " saved steps for " << plan_.takes.size();
      return;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] == 1 && (i >= steps.size() || steps[i] != 1)) {
        ++tally_.lostSteps;
        ADD_FAILURE() << what << ": step " << i << " was saved and is not any more";
        break;
      }
    std::string why;
    if (!saved14::toolsAgree(s, plan_, &why)) {
      ++tally_.badTools;
      ADD_FAILURE() << what << ": " << why;
    }
    before = steps;
  }

  // The end of a chain: the chapter recorded, its keys deleted.
  void checkRecorded(const std::string& dir, const std::string& what) {
    const Stored s = readStored(dir);
    if (s.integrity != "ok") {
      ++tally_.damagedStores;
      ADD_FAILURE() << what << ": the store is damaged (" << (s.exists ? "" : "no file; ") << s.problem << " "
                    << s.integrity << ")";
    }
    const bool recorded = s.maxLevel == chapter_.ordinal && !s.steps && !s.tools;
    if (!recorded) {
      ++tally_.lostEnds;
      ADD_FAILURE() << what << ": the chapter is not recorded (maxLevel " << s.maxLevel << ", "
                    << (s.steps ? std::to_string(std::count(s.steps->begin(), s.steps->end(), 1)) : "no")
                    << " saved steps)";
    }
  }

  vtest::TempFolder tmp_{"vel_kill"};
  SavedChapter chapter_ = saved14::kCh14;
  vtest::StepTools plan_;
  std::string log_;
  Tally tally_;
};

void KillResume::killAgainAndAgain(unsigned seed) {
  // A whole run: how long it takes and how many writes it makes.
  const std::string calib = tmp_.path() + "/calibration";
  const GameRun whole = runGame(calib, "after:1000000000", {});
  ASSERT_EQ(whole.exitCode, 0) << "an uninterrupted run does not end the chapter; see " << log_;
  checkRecorded(calib, "an uninterrupted run");
  const long writes = writesOf(log_);
  ASSERT_GT(writes, 10) << "the store did not say how many writes it made";
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(whole.seconds));

  std::mt19937 rng(seed);
  const int stepCount = int(plan_.takes.size());
  for (int chain = 0; (chain < kChains || tally_.total() < kMinKills) && chain < kMaxChains; ++chain) {
    ++tally_.chains;
    const std::string dir = tmp_.path() + "/chain" + std::to_string(chain);
    std::vector<int> saved;
    bool recorded = false;
    for (int tryNo = 0; tryNo < kTriesPerChain && !recorded; ++tryNo) {
      const KillKind kind = static_cast<KillKind>((chain + tryNo) % 3);
      // The first kill of a chain falls anywhere in a whole run; a resumed run has only the
      // rest of the chapter (and its start) before it, so its kill falls in about that much.
      const double left = std::clamp(
          1.0 - double(std::count(saved.begin(), saved.end(), 1)) / double(stepCount) + 0.15, 0.15, 1.0);
      const long k = std::uniform_int_distribution<long>(1, std::max<long>(1, long(double(writes) * left)))(rng);
      const long us = std::uniform_int_distribution<long>(1, std::max<long>(2, long(double(runTime.count()) * left)))(rng);
      const std::string what = "chain " + std::to_string(chain) + ", " + kindName(kind) + " " +
                               (kind == KillKind::Signal ? "at " + std::to_string(us) + " us" : std::to_string(k));
      const GameRun r = kind == KillKind::Signal
                        ? runGame(dir, "", std::chrono::microseconds(us))
                        : runGame(dir, std::string(kind == KillKind::BeforeWrite ? "before:" : "after:") +
                                           std::to_string(k), {});
      ++tally_.runs;
      if (!r.killed) {
        // The run ended before its kill: it must have ended the chapter.
        if (r.exitCode != 0) {
          ++tally_.stuckResumes;
          ADD_FAILURE() << what << ": the run ended with " << r.exitCode << " before its kill";
        }
        checkRecorded(dir, what + " (not reached)");
        recorded = true;
        break;
      }
      ++tally_.kills[static_cast<int>(kind)];
      checkAfterKill(dir, saved, what);
      const Stored s = readStored(dir);
      recorded = s.maxLevel >= 1;
      if (s.steps && std::count(s.steps->begin(), s.steps->end(), 1) == long(plan_.takes.size()))
        ++tally_.endsAgain;  // the next run must end it
    }
    if (recorded) continue;
    const GameRun last = runGame(dir, "", {});
    ++tally_.runs;
    if (last.exitCode != 0) {
      ++tally_.stuckResumes;
      ADD_FAILURE() << "chain " << chain << ": the run after the kills ended with " << last.exitCode;
    }
    checkRecorded(dir, "chain " + std::to_string(chain) + " after its kills");
  }

  std::printf(
      "[ kill-resume ] chapter %d, seed %u, %d chains, %d runs, %ld writes in a whole run: %d kills (%d SIGKILLs at random "
      "moments, %d before and %d after a chosen write); %d left every step saved and the end unrecorded; lost "
      "steps %d, lost or doubled tools %d, lost chapter ends %d, stuck resumes %d, damaged stores %d\n",
      chapter_.chapter, seed, tally_.chains, tally_.runs, writes, tally_.total(), tally_.kills[0], tally_.kills[1], tally_.kills[2],
      tally_.endsAgain, tally_.lostSteps, tally_.badTools, tally_.lostEnds, tally_.stuckResumes,
      tally_.damagedStores);
  RecordProperty("kills", tally_.total());
  EXPECT_GE(tally_.total(), kMinKills);
  EXPECT_EQ(tally_.lostSteps, 0);
  EXPECT_EQ(tally_.badTools, 0);
  EXPECT_EQ(tally_.lostEnds, 0);
  EXPECT_EQ(tally_.stuckResumes, 0);
  EXPECT_EQ(tally_.damagedStores, 0);
}


TEST_F(KillResume, Chapter14KilledAtAnyMomentLosesNothingAndEndsOnce) {
  if (!useChapter(saved14::kCh14)) GTEST_SKIP() << saved14::kCh14.source() << " is not there";
  killAgainAndAgain(kSeed);
}

TEST_F(KillResume, Chapter15FromItsPackKilledAtAnyMomentLosesNothingAndEndsOnce) {
  if (!useChapter(saved14::kCh15)) GTEST_SKIP() << saved14::kCh15.source() << " is not built";
  killAgainAndAgain(kSeed + 1);
}

}  // namespace

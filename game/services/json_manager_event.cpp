/*
 * Gathers play, hint, purchase and ad counts into a login record and a chapter record, keeps both
 * in the settings store and posts them as JSON. init fills and sends the login record, then
 * derives the chapter record's identity from it; during play the counting methods change the
 * records and store them; sendLevelData completes, posts and empties the chapter record. Answers
 * come back through post to a callback that applies them to the game state and hooks. Play time is
 * measured from startTime and shifted by pauses, with the sum for each unfinished chapter kept in
 * levelLocalData.
 */
#include "game/services/json_manager_event.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/services/json_data_recode.h"
#include "game/services/json_manager.h"

using eng::log::info;
using eng::log::warning;

namespace {

// The replaceable outside services. An empty clock, local time, random or memory function means
// the built-in source is used; an empty poster has no substitute, so post sends nothing.
struct Seams {
  TelemetryPost poster;
  TelemetrySettings settings;
  std::function<double()> now;
  std::function<std::tm()> localTime;
  std::function<int(int, int)> random;
  std::function<TelemetryMemoryUse()> memoryUse;
};

// A function-local static is built on first use, so a setter may run at any point of start-up,
// whatever the order in which other statics are initialised.
Seams& seams() {
  static Seams s;
  return s;
}

std::tm machineLocalTime() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// The generator is seeded once and then continues its sequence. The bounds are swapped when
// reversed because uniform_int_distribution requires the lower one first.
int machineRandom(int lo, int hi) {
  static std::mt19937 rng{std::random_device{}()};
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Blocks that malloc maps directly lie outside the arena figure, so hblkhd is added to both the
// reserved and the allocated sum. Without a recent enough glibc the fields keep their defaults.
TelemetryMemoryUse allocatorUse() {
  TelemetryMemoryUse m;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 mi = mallinfo2();
  m.reserved = mi.arena + mi.hblkhd;
  m.allocated = mi.uordblks + mi.hblkhd;
  m.unusedReserved = mi.fordblks;
#endif
  return m;
}

// v += n, held within int range.
void add(int& v, long long n) { v = static_cast<int>(std::clamp<long long>(v + n, INT_MIN, INT_MAX)); }

// Whole megabytes, rounded toward zero.
int megabytes(std::uint64_t bytes) {
  // The limit is applied before the narrowing cast. 3,670,016 bytes are 3.5 megabytes and give 3.
  return static_cast<int>(std::min<std::uint64_t>(bytes / (1024 * 1024), static_cast<std::uint64_t>(INT_MAX)));
}

// A frame rate to the nearest integer, halves to even; 0 when it is not a usable number.
int roundRate(float rate) {
  // NaN and infinity have to go before the rounding, since the range test below would let NaN
  // through to the cast.
  if (!std::isfinite(rate)) return 0;
  const double r = std::nearbyint(static_cast<double>(rate));
  // Converting a double outside int range is undefined, hence the test before the cast. In range,
  // 59.5 and 60.5 both give 60.
  if (r < INT_MIN || r > INT_MAX) return 0;
  return static_cast<int>(r);
}

// Without a game state the count is reported as 0.
int currentHints() {
  KestData* data = KestData::Instance();
  return data ? data->TipNum() : 0;
}

int currentChapter() {
  KestData* data = KestData::Instance();
  return data ? data->curLevel : 0;
}

// Counts one event of `appcode` at `adtype`: the entry of that application gains 1 in its
// total and in its element of that type (both made with 1 when missing).
template <class Entry, class Item>
void countEvent(std::vector<Entry>& entries, int Entry::*total, std::vector<Item> Entry::*items, int Item::*times,
                const std::string& appcode, const TelemetryText& adtype) {
  // The member pointers let one body serve both impressions and clicks. Two events of one
  // application at different types leave one entry with total 2 and two elements at 1 each.
  auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Appcode == appcode; });
  if (entry == entries.end()) {
    Entry e;
    e.Appcode = appcode;
    e.*total = 1;
    Item item;
    item.Adtype = adtype;
    item.*times = 1;
    (e.*items).push_back(std::move(item));
    entries.push_back(std::move(e));
    return;
  }
  // The total rises before the element is looked up, so it counts the event whether the type is
  // known or new.
  add((*entry).*total, 1);
  std::vector<Item>& list = (*entry).*items;
  auto item = std::find_if(list.begin(), list.end(), [&](const Item& i) { return i.Adtype == adtype; });
  if (item != list.end()) {
    add((*item).*times, 1);
    return;
  }
  Item fresh;
  fresh.Adtype = adtype;
  fresh.*times = 1;
  list.push_back(std::move(fresh));
}

}  // namespace

// ---- seams ----

void JsonManagerEvent::setPoster(TelemetryPost p) { seams().poster = std::move(p); }

// The check runs on the new settings before they replace the ones in use.
void JsonManagerEvent::setSettings(TelemetrySettings s) {
  s.check();
  seams().settings = std::move(s);
}

const TelemetrySettings& JsonManagerEvent::settings() { return seams().settings; }

// Passing an empty function to this setter or the next three brings back the built-in source.
void JsonManagerEvent::setClock(std::function<double()> now) { seams().now = std::move(now); }
void JsonManagerEvent::setLocalTime(std::function<std::tm()> localTime) { seams().localTime = std::move(localTime); }
void JsonManagerEvent::setRandom(std::function<int(int, int)> random) { seams().random = std::move(random); }
void JsonManagerEvent::setMemoryUse(std::function<TelemetryMemoryUse()> memoryUse) {
  seams().memoryUse = std::move(memoryUse);
}

// startTime and backTime both come from here, so their differences are always within one clock as
// long as the clock is not exchanged during play.
double JsonManagerEvent::now() const {
  if (seams().now) return seams().now();
  return world().time().realTime;
}

// Builds the application name, a 14-digit local time stamp and a three-digit number, joined by
// underscores; a random 7 becomes "007". tm counts years from 1900 and months from 0, hence the
// additions below.
std::string JsonManagerEvent::makeUsersIndex(const std::string& appName) {
  const std::tm t = seams().localTime ? seams().localTime() : machineLocalTime();
  int n = seams().random ? seams().random(1, 998) : machineRandom(1, 998);
  // A replaced random source may ignore the bounds asked for; 1200 would be held at 998, which
  // keeps the number at three digits.
  if (n < 1 || n > 998) {
    warning("JsonManagerEvent: the random number ", n, " for the user id is outside 1..998; held inside");
    n = std::clamp(n, 1, 998);
  }
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  char number[8];
  std::snprintf(number, sizeof number, "%03d", n);
  return appName + "_" + stamp + "_" + number;
}

// ---- documents ----

void JsonManagerEvent::loadDocuments() {
  // Loads once only: a second load would put the stored text over changes held in memory. Methods
  // that need the documents call this first, so they also work before init.
  if (documentsLoaded_) return;
  documentsLoaded_ = true;
  const JsonManager& jm = JsonManager::Instance();
  loginData = jm.LoadFromJsonDate<Jsonlogin>(loginDataName);
  levelData = jm.LoadFromJsonDate<Jsonlevel>(levelDataName);
  moreGamesShowData = jm.LoadFromJsonDate<MoreGamesShow>(moreGamesDataName);
  // The other documents stay empty to show that none exists; the play times become an empty list
  // instead, so the timing code can use it without a test.
  levelLocalData = jm.LoadFromJsonDate<LevelLocalData>(levelLocalDataName).value_or(LevelLocalData{});
}

void JsonManagerEvent::storeLogin() {
  if (loginData) JsonManager::Instance().SaveJsonDate(*loginData, loginDataName);
}

void JsonManagerEvent::storeLevel() {
  if (levelData) JsonManager::Instance().SaveJsonDate(*levelData, levelDataName);
}

void JsonManagerEvent::storeLevelLocal() { JsonManager::Instance().SaveJsonDate(levelLocalData, levelLocalDataName); }

// The login record takes the hardware part only; the chapter record also asks for memory use and
// frame rates. Fields not asked for, and frame rates without a running KestManager, keep their
// defaults.
Device JsonManagerEvent::makeDevice(bool withRunData) const {
  const eng::DeviceInfo info = world().platform().deviceInfo();
  Device d;
  d.DeviceModel = info.model;
  d.OperatingSystem = info.operatingSystem;
  d.ProcessorType = info.processor;
  d.SystemMemorySize = std::to_string(info.memoryMB);
  d.GraphicsDeviceName = info.graphicsDevice;
  d.GraphicsMemorySize = std::to_string(info.graphicsMemoryMB);
  if (withRunData) {
    const TelemetryMemoryUse m = seams().memoryUse ? seams().memoryUse() : allocatorUse();
    d.TotalReservedMemory = megabytes(m.reserved);
    d.TotalAllocatedMemory = megabytes(m.allocated);
    d.TotalUnusedReservedMemory = megabytes(m.unusedReserved);
    if (const KestManager* km = KestManager::existing()) {
      d.AvgFPS = roundRate(km->fpsav);
      d.MinFPS = roundRate(km->minfps);
    }
  }
  return d;
}

// ---- sending ----

void JsonManagerEvent::post(const std::string& url, const std::string& json,
                            void (JsonManagerEvent::*handler)(bool, const std::string&)) {
  // The first reason that applies is the one logged. The handler is not called in that case, so
  // hasConn keeps its last value.
  const char* why = nullptr;
  if (!GameConfig::isNotConn)
    why = "telemetry is switched off";
  else if (!settings().enabled() || url.empty())
    why = "no server address";
  else if (!seams().poster)
    why = "no sender";
  if (why) {
    info("JsonManagerEvent: not sent (", why, "); the record is kept");
    return;
  }
  // The answer may arrive after this component is destroyed. The Ref then yields null and the
  // answer is dropped, where a captured raw pointer would dangle.
  eng::Ref<JsonManagerEvent> self(this);
  auto done = [self, handler](bool isError, const std::string& answer) {
    // An error's text goes to the log only; the handler receives an empty string with the error
    // flag.
    if (isError)
      warning("Error::::", answer);
    else
      info("Get_Json:", telemetryLogText(answer));
    JsonManagerEvent* me = self.get();
    if (!me) {
      info("JsonManagerEvent: an answer arrived after the client ended; ignored");
      return;
    }
    (me->*handler)(isError, isError ? std::string() : answer);
  };
  // A sender that throws must not cut off the caller: sendLevelData still has to empty and store
  // its record after this call.
  try {
    seams().poster(url, json, std::move(done));
  } catch (const std::exception& e) {
    warning("JsonManagerEvent: the sender failed: ", e.what(), "; the record is kept");
  }
}

// ---- start-up ----

void JsonManagerEvent::init() {
  // Later calls do nothing, so the login record is sent from here once per component.
  if (!needInit) return;
  needInit = false;
  loadDocuments();
  // The stored promotion list is handed over with false; updateMoreGame passes true for a list
  // that has just arrived and differs.
  if (moreGamesShowData && GameHooks::checkMoreGameInfo) GameHooks::checkMoreGameInfo(*moreGamesShowData, false);

  const TelemetrySettings& s = settings();
  if (loginData) {
    // The values are copied from the static counters here and below, so JsonDataRecode::Init has
    // to have run before this, or the record reports zeros.
    loginData->UserStaus = JsonDataRecode::UserStaus;
    info("Old LoginData::", loginData->UserStaus);
  } else {
    info("New LoginData!!!!!");
    Jsonlogin fresh;
    fresh.UsersIndex = makeUsersIndex(s.AppName);
    fresh.AppCode = s.playcodestr;
    fresh.UserType = s.UserType;
    fresh.UserStaus = 0;
    fresh.UserLevel = "0";
    loginData = std::move(fresh);
    // A new record must be stored with its UsersIndex, otherwise the next start would make another
    // id. An existing record is sent with its refreshed values but not written at this point.
    needSaveLoginData = true;
  }
  // Both branches above leave loginData filled, so the reference is valid; it has to be taken
  // after the assignment of a fresh record.
  Jsonlogin& l = *loginData;
  l.UserCurrentHints = currentHints();
  l.UserGetHints = JsonDataRecode::UserGetHints;
  l.UserUsedHint = JsonDataRecode::UserUsedHint;
  l.UserFee = JsonDataRecode::UserFee;
  l.UserFeeTime = JsonDataRecode::UserFeeTime;
  l.AppVer = s.AppVer;
  l.JsonVer = s.JsonVer;
  l.UserStars = 0;
  l.InterstitialTime = JsonDataRecode::InterstitialTime;
  l.RewardedTime = JsonDataRecode::RewardedTime;
  l.VideoTime = JsonDataRecode::VideoTime;
  l.Device = makeDevice(false);
  l.stacktrace = kStacktrace;

  sendLoginData(needSaveLoginData);

  // Comes after the login part because the chapter record copies its identity, which keeps one
  // UsersIndex in both.
  if (!levelData) {
    Jsonlevel fresh;
    fresh.UsersIndex = l.UsersIndex;
    fresh.AppCode = l.AppCode;
    fresh.UserType = l.UserType;
    levelData = std::move(fresh);
    storeLevel();
  }
}

void JsonManagerEvent::sendLoginData(bool needSave) {
  loadDocuments();
  if (!loginData) {
    warning("No playLoginData");
    return;
  }
  std::string text;
  if (needSave) {
    // SaveJsonDate returns the text it wrote, so the posted record and the stored one are the
    // same.
    text = JsonManager::Instance().SaveJsonDate(*loginData, loginDataName);
    needSaveLoginData = false;
  } else {
    text = telemetryText(*loginData);
  }
  post(settings().loginUrl, text, &JsonManagerEvent::loginDataSendCallBack);
}

// ---- chapter end ----

void JsonManagerEvent::sendLevelData() {
  loadDocuments();
  if (!levelData) {
    warning("No levelData");
    return;
  }
  const TelemetrySettings& s = settings();
  const int chapter = currentChapter();
  Jsonlevel& lv = *levelData;
  lv.JsonVer = s.JsonVer;
  lv.AppVer = s.AppVer;
  lv.UserStaus = JsonDataRecode::UserStaus;
  // Chapter 14 is reported as "1" here, while the login record is moved on to "2" further down.
  lv.UserLevel = std::to_string(chapter - 13);
  lv.UserCurrentHints = currentHints();
  lv.UserGetHints = JsonDataRecode::UserGetHints;
  lv.UserUsedHint = JsonDataRecode::UserUsedHint;
  lv.UserFee = JsonDataRecode::UserFee;
  lv.UserFeeTime = JsonDataRecode::UserFeeTime;
  lv.UserStars = JsonDataRecode::starCount;
  lv.UserGetStar = 0;

  const int step = JsonDataRecode::StepUsedHint;
  const int game = JsonDataRecode::GameUsedHint;
  // With 2 step hints and 3 game hints AllConsume is 5 and the list gets two elements; a zero
  // count adds none. The list can simply be appended to because the end of the previous send
  // emptied it.
  if (static_cast<long long>(step) + game != 0) {
    lv.HintsConsume.AllConsume = static_cast<int>(std::clamp<long long>(static_cast<long long>(step) + game, INT_MIN, INT_MAX));
    if (step != 0) lv.HintsConsume.ConsumeList.push_back({"step", step});
    if (game != 0) lv.HintsConsume.ConsumeList.push_back({"game", game});
  }

  lv.InterstitialTime = JsonDataRecode::InterstitialTime;
  lv.RewardedTime = JsonDataRecode::RewardedTime;
  lv.VideoTime = JsonDataRecode::VideoTime;
  // Only a chapter being timed has play to report.
  std::vector<LevelDurationItem>& items = levelLocalData.allLevelDurationItem;
  // The index is checked against the list as well, since it is only a position and does not follow
  // changes to the list.
  const bool timed = curLevelDItem && *curLevelDItem < items.size();
  if (timed) {
    // With a Duration of 40 and 12.7 seconds since startTime, the record reports 52 and startTime
    // moves on by 12. The sum goes into the record only, as the stored item is erased below.
    const int passed = wholeSecondsSinceStart();
    lv.LevelDuration = items[*curLevelDItem].Duration;
    add(lv.LevelDuration, passed);
    startTime += passed;
  } else {
    lv.LevelDuration = 0;
    startTime = now();
    // A pause in progress has to be moved up with startTime. Paused at 100, restarted at 130 and
    // resumed at 150, the resume adds 20 and gives 150; with backTime left at 100 it would add 50
    // and put startTime in the future, at 180. startPlay and reStartPlay do the same.
    if (paused_) backTime = startTime;
  }
  if (KestData* data = KestData::Instance()) data->setSumTotalTime(lv.LevelDuration);

  // These are the running totals of the login record; the chapter's own counts are in AdShowLevel
  // and AdClickLevel.
  lv.AdShow = loginData ? loginData->AdShow : std::vector<AdShow>{};
  lv.AdClick = loginData ? loginData->AdClick : std::vector<AdClick>{};
  lv.Device = makeDevice(true);

  // Erasing shifts the items behind it, so the index is reset with it. Until the next startPlay no
  // chapter is timed and addLevelDuration does nothing.
  if (timed) items.erase(items.begin() + static_cast<std::ptrdiff_t>(*curLevelDItem));
  curLevelDItem.reset();
  storeLevelLocal();
  if (loginData) {
    loginData->UserLevel = std::to_string(chapter - 12);
    storeLogin();
  }

  // The text has to be made before the chapter parts are cleared below.
  const std::string text = telemetryText(lv);
  info("SendLevlData>>>>>>>>>>", telemetryLogText(text));
  info("UserLevel>>>>>>>>>>", *lv.UserLevel);
  post(s.levelLogAddress(), text, &JsonManagerEvent::levelDataSendCallBack);

  // The chapter parts go at once, whatever the answer.
  lv.HintsGet = {};
  lv.HintsConsume = {};
  lv.HintsBuy = {};
  lv.AdShowLevel.clear();
  lv.AdClickLevel.clear();
  // The step and game counts are already in the text, so they can go back to 0 for the next
  // chapter; the user's overall counters remain.
  JsonDataRecode::clearLvlUsedHint();
  storeLevel();
}

// ---- answers ----

void JsonManagerEvent::loginDataSendCallBack(bool isError, const std::string& answer) {
  // hasConn becomes true only when the whole answer has been worked through; a network error, an
  // unreadable answer or a refused date leaves it false.
  if (isError) {
    hasConn = false;
    warning("net error!!!!");
    return;
  }
  std::string error;
  const std::optional<LoginGetData> data = parseRecord<LoginGetData>(answer, "login answer", error);
  if (!data) {
    hasConn = false;
    if (error.empty())
      warning("Json 解析错误！！！！！");
    else
      warning("Json 解析错误>>", error);
    return;
  }
  if (data->MoreGamesShow && data->MoreGamesShow->BigAd)
    updateMoreGame(*data->MoreGamesShow);
  else
    info("JsonManagerEvent: the login answer has no promotion list with a \"BigAd\"; none applied");
  if (data->DateStamp && GameHooks::dailyInit) {
    // Points into the parsed answer, which ends with this callback, so the hook may use it only
    // during the call.
    const DailyHint* daily = data->DailyHint ? &*data->DailyHint : nullptr;
    // A refused date stops before the reward and status values, but the promotion list above has
    // already been applied. An answer without a date skips this test and goes on.
    if (!GameHooks::dailyInit(*data->DateStamp, daily)) {
      hasConn = false;
      warning("Json 解析错误>>", "\"DateStamp\" is not a usable date; the rest of the login answer is not applied");
      return;
    }
  }
  if (data->RewardVideo) {
    if (GameHooks::updateJiliData) GameHooks::updateJiliData(*data->RewardVideo, data->LevelPassAd.value_or(""));
  } else {
    info("JsonManagerEvent: the login answer has no \"RewardVideo\"");
  }
  if (data->UserStaus) JsonDataRecode::updateStatus(*data->UserStaus);
  hasConn = true;
}

// Unlike the login answer, a chapter answer sets hasConn as soon as it parses, and its parts are
// then applied independently of one another.
void JsonManagerEvent::levelDataSendCallBack(bool isError, const std::string& answer) {
  if (isError) {
    hasConn = false;
    warning("levelDataSendCallBack Error:::::", true);
    return;
  }
  std::string error;
  const std::optional<LevelGetData> data = parseRecord<LevelGetData>(answer, "chapter answer", error);
  if (!data) {
    hasConn = false;
    warning("levelDataSendCallBack Json 解析错误>>", error.empty() ? "the answer is empty" : error);
    return;
  }
  hasConn = true;
  if (data->MoreGamesShow) {
    if (data->MoreGamesShow->BigAd)
      updateMoreGame(*data->MoreGamesShow);
    else
      warning("JsonManagerEvent: the chapter answer's promotion list has no \"BigAd\"; not applied");
  }
  if (data->RewardVideo && GameHooks::updateJiliData)
    GameHooks::updateJiliData(*data->RewardVideo, data->LevelPassAd.value_or(""));
  if (data->UserStaus) JsonDataRecode::updateStatus(*data->UserStaus);
  // Hints granted by the answer go straight to the game state; without one they are not added.
  if (data->Action) {
    if (KestData* kd = KestData::Instance()) kd->addTip(data->Action->UserCurrentHints, false, "Action");
  }
}

// True means the new list has to be stored and announced. With nothing kept, any list counts as
// new.
bool JsonManagerEvent::checkMoreGameDataUpdate(const std::optional<MoreGamesShow>& kept, const MoreGamesShow& nowData) {
  if (!kept) return true;
  const std::optional<BigAd>& a = kept->BigAd;
  const std::optional<BigAd>& b = nowData.BigAd;
  if (a.has_value() != b.has_value()) return true;
  // The test above made sure that both sides have a BigAd or neither has, so b may be read
  // whenever a is set.
  if (a && (a->AppImg != b->AppImg || a->Appcode != b->Appcode || a->MoreGamesImg != b->MoreGamesImg)) return true;
  // A list without "AdList" on either side counts as the same.
  if (!kept->AdList || !nowData.AdList) return false;
  const std::vector<AdList>& x = *kept->AdList;
  const std::vector<AdList>& y = *nowData.AdList;
  if (x.size() != y.size()) return true;
  // Compared position by position: the same entries in another order count as a change.
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i].AppImg != y[i].AppImg || x[i].Appcode != y[i].Appcode) return true;
  return false;
}

// An equal list causes neither a write nor a hook call. Otherwise the member is replaced before
// the hook runs, so the hook sees the new list.
void JsonManagerEvent::updateMoreGame(const MoreGamesShow& nowData) {
  if (!checkMoreGameDataUpdate(moreGamesShowData, nowData)) return;
  JsonManager::Instance().SaveJsonDate(nowData, moreGamesDataName);
  moreGamesShowData = nowData;
  if (GameHooks::checkMoreGameInfo) GameHooks::checkMoreGameInfo(*moreGamesShowData, true);
}

// ---- play time ----

int JsonManagerEvent::wholeSecondsSinceStart() const {
  // While paused, the measurement stands at the pause.
  const double end = paused_ ? backTime : now();
  const double d = end - startTime;
  // Written as a negation so that NaN gives 0 too, along with a start that lies ahead of the
  // clock.
  if (!(d > 0)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::floor(d));
}

// Starts timing the current chapter. A chapter that already has an item continues from its
// Duration, even from an earlier run; a new one starts at 0.
void JsonManagerEvent::startPlay() {
  loadDocuments();
  startTime = now();
  if (paused_) backTime = startTime;
  const int lvl = currentChapter();
  std::vector<LevelDurationItem>& items = levelLocalData.allLevelDurationItem;
  auto it = std::find_if(items.begin(), items.end(), [lvl](const LevelDurationItem& i) { return i.level == lvl; });
  if (it == items.end()) {
    items.push_back({lvl, 0});
    // A position is kept rather than a pointer, because a later push_back may move the items.
    curLevelDItem = items.size() - 1;
    storeLevelLocal();
  } else {
    curLevelDItem = static_cast<std::size_t>(it - items.begin());
  }
}

void JsonManagerEvent::addLevelDuration() {
  std::vector<LevelDurationItem>& items = levelLocalData.allLevelDurationItem;
  if (!curLevelDItem || *curLevelDItem >= items.size()) return;
  // The fraction of a second stays in the measurement for the next time.
  const int passed = wholeSecondsSinceStart();
  add(items[*curLevelDItem].Duration, passed);
  // Only the counted seconds are taken out. After 12.7 seconds 12 are added and 0.7 remains, so
  // another call 0.5 seconds later adds 1.
  startTime += passed;
  storeLevelLocal();
}

// Takes the whole seconds out of the measurement and hands them to the caller. They are not added
// to the chapter's Duration, so the next addLevelDuration no longer sees them.
int JsonManagerEvent::getPassTime() {
  const int passed = wholeSecondsSinceStart();
  startTime += passed;
  return passed;
}

void JsonManagerEvent::reStartPlay() {
  loadDocuments();
  startTime = now();
  if (paused_) backTime = startTime;
  std::vector<LevelDurationItem>& items = levelLocalData.allLevelDurationItem;
  // With no chapter being timed, only the measurement has been restarted.
  if (!curLevelDItem || *curLevelDItem >= items.size()) return;
  items[*curLevelDItem].Duration = 0;
  storeLevelLocal();
}

// Clears the stored time of a given chapter and leaves the running measurement alone. A chapter
// without an item needs nothing, as startPlay will create it with 0.
void JsonManagerEvent::reStartPlayBySelect(int lvl) {
  loadDocuments();
  std::vector<LevelDurationItem>& items = levelLocalData.allLevelDurationItem;
  auto it = std::find_if(items.begin(), items.end(), [lvl](const LevelDurationItem& i) { return i.level == lvl; });
  if (it == items.end()) return;
  it->Duration = 0;
  storeLevelLocal();
}

void JsonManagerEvent::onApplicationPause(bool paused) {
  if (paused) {
    // A repeated pause keeps the first backTime, so the whole absence is taken off on resume.
    if (paused_) return;
    paused_ = true;
    backTime = now();
    return;
  }
  // A resume without a recorded pause changes nothing.
  if (!paused_) return;
  paused_ = false;
  // Moving startTime forward hides the absence: started at 100, paused at 130 and resumed at 190,
  // startTime becomes 160, and at 200 the play time is 40. A clock that went backwards changes
  // nothing.
  const double away = now() - backTime;
  if (away > 0) startTime += away;
}

// ---- chapter counts ----

void JsonManagerEvent::getHints(const std::string& type, int v) {
  loadDocuments();
  if (!levelData) {
    warning("JsonManagerEvent.getHints: no levelData; ", v, " hints of \"", type, "\" not counted");
    return;
  }
  // Keeps one element per type beside the total: 2 and then 1 of type "a" and 5 of type "b" give
  // AllHints 8, with 3 and 5 in the list.
  HintsGet& hg = levelData->HintsGet;
  add(hg.AllHints, v);
  auto it = std::find_if(hg.GetList.begin(), hg.GetList.end(), [&](const GetList& g) { return g.GetType == type; });
  if (it != hg.GetList.end())
    add(it->Hint, v);
  else
    hg.GetList.push_back({type, v});
  storeLevel();
}

// A repeated purchase raises Times only; the element keeps the price and hints of its first
// purchase, while the totals take the values of each call. Two purchases at price 6 with 10 hints
// give AllBuy 12, AllHint 20 and one element with Times 2.
void JsonManagerEvent::hintsBuy(const std::string& feeid, int price, int hint) {
  loadDocuments();
  if (!levelData) {
    warning("JsonManagerEvent.hintsBuy: no levelData; \"", feeid, "\" not counted");
    return;
  }
  HintsBuy& hb = levelData->HintsBuy;
  add(hb.AllBuy, price);
  add(hb.AllHint, hint);
  auto it = std::find_if(hb.BuyList.begin(), hb.BuyList.end(), [&](const BuyList& b) { return b.Feeid == feeid; });
  if (it != hb.BuyList.end())
    add(it->Times, 1);
  else
    hb.BuyList.push_back({feeid, price, hint, 1});
  storeLevel();
}

// Counts the impression in both records: the chapter's list is emptied by sendLevelData, the login
// record's goes on growing. One record is enough for the count to be taken.
void JsonManagerEvent::adShow(const std::string& appcode, const TelemetryText& adtype) {
  loadDocuments();
  if (!levelData && !loginData) {
    warning("JsonManagerEvent.adShow: no records yet; the impression of \"", appcode, "\" is not counted");
    return;
  }
  if (levelData) {
    countEvent(levelData->AdShowLevel, &AdShow::AllShow, &AdShow::ShowList, &ShowList::Showtime, appcode, adtype);
    storeLevel();
  }
  if (loginData) {
    countEvent(loginData->AdShow, &AdShow::AllShow, &AdShow::ShowList, &ShowList::Showtime, appcode, adtype);
    storeLogin();
  }
}

void JsonManagerEvent::adClick(const std::string& appcode, const TelemetryText& adtype) {
  loadDocuments();
  if (!levelData && !loginData) {
    warning("JsonManagerEvent.adClick: no records yet; the click of \"", appcode, "\" is not counted");
    return;
  }
  // As with impressions, each record is changed and stored by itself, so a missing one does not
  // keep the other from counting.
  if (levelData) {
    countEvent(levelData->AdClickLevel, &AdClick::AllClick, &AdClick::ClickList, &ClickList::Clicktime, appcode, adtype);
    storeLevel();
  }
  if (loginData) {
    countEvent(loginData->AdClick, &AdClick::AllClick, &AdClick::ClickList, &ClickList::Clicktime, appcode, adtype);
    storeLogin();
  }
}

// Reads the login record, so the count spans chapters. The search ends at the first entry of the
// application because countEvent keeps one entry for each; an unknown application or type gives 0.
int JsonManagerEvent::GetAdShowTime(const std::string& appcode, const TelemetryText& type) {
  loadDocuments();
  if (!loginData) return 0;
  for (const AdShow& e : loginData->AdShow) {
    if (e.Appcode != appcode) continue;
    for (const ShowList& s : e.ShowList)
      if (s.Adtype == type) return s.Showtime;
    return 0;
  }
  return 0;
}

// Returns the application's total over its types, where GetAdShowTime looks at a single type.
int JsonManagerEvent::GetAdClickTime(const std::string& appcode) {
  loadDocuments();
  if (!loginData) return 0;
  for (const AdClick& e : loginData->AdClick)
    if (e.Appcode == appcode) return e.AllClick;
  return 0;
}

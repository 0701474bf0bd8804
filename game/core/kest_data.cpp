#include "game/core/kest_data.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/platform.h"
#include "engine/store/settings_store.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

// Registers reupdateLLan under its name, which is how the delayed invoke in updateLLan refers to
// it.
VEL_INVOKES(KestData, eng::Component, VEL_CALL(reupdateLLan))

namespace {

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: std::isspace is undefined for negative char values, which non-ASCII bytes can
// give.
bool isBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t n = std::char_traits<char>::length(prefix);
  // This length test keeps text[i] in range below; a text shorter than the prefix cannot match.
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The system language as a language, tested by prefix, in any case: "Chinese" or "zh"
// first, then the other languages' names ("German"), then their codes ("de_DE"); else English.
EnumLan detectLanguage(const std::string& sys) {
  if (startsWithNoCase(sys, "Chinese") || startsWithNoCase(sys, "zh")) return EnumLan::Chinese;
  // The position in kLanNames is cast straight to EnumLan, so the names must stay in the order of
  // the enum's values.
  for (std::size_t i = 0; i < kLanNames.size(); ++i)
    if (startsWithNoCase(sys, kLanNames[i])) return static_cast<EnumLan>(i);
  struct Code {
    const char* prefix;
    EnumLan lan;
  };
  // Chinese has no entry because "zh" has already returned above. A prefix match lets "pt" cover
  // both "pt_BR" and "pt-PT".
  static constexpr Code kCodes[] = {{"en", EnumLan::English}, {"de", EnumLan::German},     {"fr", EnumLan::French},
                                    {"ru", EnumLan::Russian}, {"pt", EnumLan::Portuguese}, {"es", EnumLan::Spanish}};
  for (const Code& c : kCodes)
    if (startsWithNoCase(sys, c.prefix)) return c.lan;
  return EnumLan::English;
}

}  // namespace

// ---- start of the run ----

void KestData::init() {
  if (SaveLocalData::GetInt("Init", 0) != 0)
    loadStored();
  else
    firstRun();
  // The window's actual mode replaces the stored one that loadStored may just have read.
  isFullScreen = world().platform().isFullScreen();
  hasInit_ = true;
}

// Fields are assigned directly instead of through their setters, so loading neither writes the
// values back nor fires the setters' hooks. The hint count is the exception: it has to pass
// through TipNum to get its random offset.
void KestData::loadStored() {
  isTStep = SaveLocalData::GetInt("isTStep", 0);
  TipNum(SaveLocalData::GetInt("TipNum", 0));
  curLevel = SaveLocalData::GetInt("curLvl", 0);
  maxLevel = SaveLocalData::GetInt("maxLevel", 0);
  hasRate = SaveLocalData::GetBool("hasRate", false);
  isMusicOn = SaveLocalData::GetBool("isMusicOn", false);
  isSndOn = SaveLocalData::GetBool("isSndOn", false);
  isFullScreen = SaveLocalData::GetBool("isFullScreen", false);
  needShowOpenLvl = SaveLocalData::GetBool("needShowOpenLvl", false);
  isEndAll = SaveLocalData::GetBool("isEndAll", false);
  sumTotalTime = SaveLocalData::GetInt("sumTotalTime", 0);
  lanIndex = SaveLocalData::GetInt("lanIndex", 0);
  resIndex = SaveLocalData::GetInt("resIndex", 0);

  std::string message;
  if (auto lan = parseLan(SaveLocalData::GetString("nowLan", ""), &message)) {
    nowLan = *lan;
    info("0initData:", lanIndex, ":::", lanName(nowLan));
    // The stored language is shown from the start (or as soon as a localisation exists).
    tempCurLan = lanName(nowLan);
    updateLLan(tempCurLan);
  } else {
    // This sets the language and index in memory and stores the index, but leaves the stored name
    // alone; the SetNowLan call after it stores and shows the language.
    applyLanguageFallback(message);
    // The unusable stored name is replaced, and English shown.
    SetNowLan(EnumLan::English);
  }
}

void KestData::firstRun() {
  // The first-run values land together, "Init" last: a start cut short leaves either all
  // of them or none (and the next start is a first run again).
  SaveGroup group;
  SaveLocalData::SetInt("isTStep", 0);
  SaveLocalData::SetInt("sumTotalTime", 0);
  SaveLocalData::SetInt("maxLevel", 0);
  SaveLocalData::SetInt("hasShowFreeAdTimes", 0);
  SaveLocalData::SetString("date", "");
  SaveLocalData::SetString("moreGameInfo", "");
  SaveLocalData::SetBool("isMusicOn", isMusicOn);
  SaveLocalData::SetBool("isSndOn", isSndOn);
  addTip(0, false, "");
  SetNowLan(std::string());
  SaveLocalData::SetInt("resIndex", resIndex);
  SaveLocalData::SetInt("Init", 1);
  if (!group.commit()) error("KestData init: the first-run values could not be stored");
}

void KestData::applyLanguageFallback(const std::string& message) {
  info("EnumLan::", message);
  nowLan = EnumLan::English;
  setLanIndex(1);
}

// ---- language ----

void KestData::SetNowLan(const std::string& lan) {
  if (!isBlank(lan)) {
    std::string message;
    if (auto l = parseLan(lan, &message)) {
      SetNowLan(*l);
      setLanIndex(static_cast<int>(*l));
    } else {
      applyLanguageFallback(message);
    }
    return;
  }
  const std::string sys = world().platform().systemLanguage();
  warning("SetNowLan>>>>IsNullOrWhitespace  ::", sys);
  const EnumLan l = detectLanguage(sys);
  // The language first, then the index: the guide texts the index reloads are then read in
  // the detected language.
  SetNowLan(l);
  setLanIndex(static_cast<int>(l));
}

// Stores the name and puts it in tempCurLan before updating, because a delayed retry reads
// tempCurLan rather than an argument. It leaves lanIndex alone, so callers that need the index to
// follow call setLanIndex themselves.
void KestData::SetNowLan(EnumLan lan) {
  warning(lanName(nowLan), " change SetNowLan = ", lanName(lan));
  nowLan = lan;
  SaveLocalData::SetString("nowLan", lanName(lan));
  tempCurLan = lanName(lan);
  updateLLan(tempCurLan);
}

// Applies the language if a localisation is ready, otherwise schedules another try in 0.1 seconds.
// If German and then French are chosen during the wait, the single pending retry reads tempCurLan
// and applies French.
void KestData::updateLLan(const std::string& name) {
  if (!GameHooks::hasLocalisation || !GameHooks::hasLocalisation()) {
    // Said once per wait: the retry runs ten times a second until a localisation exists.
    if (!languageWaitLogged_) warning(" change SetNowLan = not work");
    languageWaitLogged_ = true;
    // One retry at a time; it applies whatever language is the latest by then.
    if (!isInvoking("reupdateLLan")) invoke("reupdateLLan", 0.1f);
    return;
  }
  // Clearing the flag lets a later wait be logged again.
  languageWaitLogged_ = false;
  if (GameHooks::applyLanguage) GameHooks::applyLanguage(name);
  if (GameHooks::refreshNoteLineDataInfo) GameHooks::refreshNoteLineDataInfo();
  warning("SetNowLan end>>>>", name);
}

void KestData::reupdateLLan() { updateLLan(tempCurLan); }

// ---- settings ----

void KestData::setLanIndex(int v) {
  lanIndex = v;
  SaveLocalData::SetInt("lanIndex", v);
  // Guide texts depend on the language, so they are reloaded while isTStep is below 10; from 10 on
  // the reload is skipped.
  if (isTStep < 10 && GameHooks::loadGuideDataInfo) GameHooks::loadGuideDataInfo();
}

void KestData::setResIndex(int v) {
  // An unchanged index skips both the write and the backdrop refit. The field starts at -1, so on
  // a first run choosing index 0 still counts as a change.
  if (v == resIndex) return;
  resIndex = v;
  SaveLocalData::SetInt("resIndex", v);
  if (GameHooks::refitBackdrop) GameHooks::refitBackdrop();
}

void KestData::setMusic(bool v) {
  isMusicOn = v;
  SaveLocalData::SetBool("isMusicOn", v);
}

void KestData::setSnd(bool v) {
  isSndOn = v;
  SaveLocalData::SetBool("isSndOn", v);
}

void KestData::setFullScreen(bool v) {
  isFullScreen = v;
  SaveLocalData::SetBool("isFullScreen", v);
}

void KestData::setIsTStep(int v) {
  info("setIsTStep>>>>", v);
  isTStep = v;
  SaveLocalData::SetInt("isTStep", v);
}

// Adds to the total instead of replacing it: with 100 stored, passing 20 stores 120. Callers must
// pass the time since their last call.
void KestData::setSumTotalTime(int seconds) {
  sumTotalTime += seconds;
  SaveLocalData::SetInt("sumTotalTime", sumTotalTime);
  info("setSumTotalTime::>>", sumTotalTime, " ", seconds);
}

// ---- chapter progress ----

void KestData::getCurLevelData(int chapter, int stepCount) {
  curLevel = chapter;
  finishStepArr = SaveLocalData::GetIntArray(stepKey(chapter), 0, std::max(0, stepCount));
  getToolArr = SaveLocalData::GetIntArray(toolKey(chapter));
  if (GameConfig::isTestSave) {
    std::fill(finishStepArr.begin(), finishStepArr.end(), 0);
    getToolArr = {0};
  }
  progressLoaded_ = true;
  progressDirty_ = false;
  waitsForFrameEnd_ = false;
  if (GameHooks::levelStart) GameHooks::levelStart();
}

bool KestData::endUnrecorded() const {
  return progressLoaded_ && !finishStepArr.empty() && getCurStep() == -1;
}

bool KestData::progressWritable(const char* what) const {
  if (progressLoaded_) return true;
  warning(what, ": the progress of chapter ", curLevel, " is not loaded (deleted or not started); not written");
  return false;
}

void KestData::progressChanged(const char* what, bool waitForFrameEnd) {
  if (!progressWritable(what)) return;
  progressDirty_ = true;
  if (progressDepth_ > 0) return;  // stored when the change closes
  if (waitForFrameEnd && world().inFrame()) {
    waitsForFrameEnd_ = true;  // stored at the end of the frame, or with a step before it
    return;
  }
  storeProgress();
}

bool KestData::storeProgress() {
  if (!progressLoaded_) {
    progressDirty_ = false;
    return true;
  }
  waitsForFrameEnd_ = false;
  SaveGroup group;
  bool ok = SaveLocalData::SetIntArray(stepKey(curLevel), finishStepArr);
  ok = SaveLocalData::SetIntArray(toolKey(curLevel), getToolArr) && ok;
  ok = group.commit() && ok;
  progressDirty_ = !ok;
  if (!ok) logUnstored();
  return ok;
}

void KestData::logUnstored() const {
  // A save read as it is was said to be so once, at the start.
  eng::SettingsStore* store = SaveLocalData::store();
  if (store && !store->canKeepChanges())
    info("The progress of chapter ", curLevel, " is not stored (the save cannot be written)");
  else
    error("The progress of chapter ", curLevel, " could not be stored; play goes on, and it is stored whole with "
          "the next change");
}

void KestData::flushProgress() {
  if (progressDirty_ && progressDepth_ == 0) storeProgress();
}

void KestData::lateUpdate() {
  // Only a change waiting for its frame's end: one the store refused waits for the next
  // change, as retrying every frame would only fill the log.
  if (waitsForFrameEnd_ && progressDepth_ == 0) storeProgress();
}

void KestData::saveFinishStep(int index) {
  if (index < 0 || index >= static_cast<int>(finishStepArr.size())) {
    error("saveFinishStep: step ", index, " is outside the step list (", finishStepArr.size(), " steps); not saved");
    return;
  }
  finishStepArr[static_cast<std::size_t>(index)] = 1;
  progressChanged("saveFinishStep", false);
}

// Returns the first unfinished step, even when later ones are done: {1, 0, 1} gives 1. The result
// is -1 when all steps are finished or when no steps are loaded.
int KestData::getCurStep() const {
  for (std::size_t i = 0; i < finishStepArr.size(); ++i)
    if (finishStepArr[i] == 0) return static_cast<int>(i);
  return -1;
}

void KestData::addGetTool(int id) {
  getToolArr.push_back(id);
  progressChanged("addGetTool", true);
}

void KestData::delGetTool(int id) {
  auto it = std::find(getToolArr.begin(), getToolArr.end(), id);
  if (it != getToolArr.end()) getToolArr.erase(it);
  progressChanged("delGetTool", true);
}

void KestData::deleteOneLevelData() {
  info("deleteOneLevelData ::", curLevel);
  SaveGroup group;
  SaveLocalData::DeleteKey(stepKey(curLevel));
  SaveLocalData::DeleteKey(toolKey(curLevel));
  // The running scene must not write the deleted progress back.
  finishStepArr.clear();
  getToolArr.clear();
  progressLoaded_ = false;
  progressDirty_ = false;
  waitsForFrameEnd_ = false;
  if (curLevel == 14 && isTStep < 10) setIsTStep(0);
  if (!group.commit()) error("deleteOneLevelData: the progress of chapter ", curLevel, " could not be deleted");
}

// ---- one change of the progress ----

KestData::ProgressChange::ProgressChange() {
  if (KestData* d = KestData::existing()) ++d->progressDepth_;
}

KestData::ProgressChange::~ProgressChange() {
  KestData* d = KestData::existing();
  const bool outermost = d && d->progressDepth_ > 0 && --d->progressDepth_ == 0;
  bool stored = true;  // (a failure is logged where it happens)
  if (outermost && d->progressDirty_) stored = d->storeProgress();
  if (group_.commit() || !SaveLocalData::store() || !outermost) return;
  // Nothing of the group was kept: the progress is stored whole with the next change.
  if (d->progressLoaded_) {
    d->progressDirty_ = true;
    if (stored) d->logUnstored();
  }
}

void KestData::DeleteAKey(const std::string& key) { SaveLocalData::DeleteKey(key); }

void KestData::setCurLvl(int ordinal) {
  // Completion and deletion land together: a kill in between loses neither.
  SaveGroup group;
  if (maxLevel < ordinal) {
    maxLevel = ordinal;
    SaveLocalData::SetInt("maxLevel", maxLevel);
    if (maxLevel != 5) {
      needShowOpenLvl = true;
      needShowOpenLvlOnInit = true;
      SaveLocalData::SetBool("needShowOpenLvl", true);
    }
  }
  deleteOneLevelData();
  if (!group.commit()) error("setCurLvl: the finished chapter could not be stored");
  if (GameHooks::reStartPlayBySelect) GameHooks::reStartPlayBySelect(curLevel);
  ++curPlayTimes;
  info("saveCurLvl maxLvl:", maxLevel);
}

// Clears both flags, but stores one: needShowOpenLvlOnInit lives in memory and starts false in the
// next run.
void KestData::hasShowOpenLvl() {
  warning("hasShowOpenLvl");
  needShowOpenLvl = false;
  needShowOpenLvlOnInit = false;
  SaveLocalData::SetBool("needShowOpenLvl", false);
}

void KestData::endAll() {
  isEndAll = true;
  SaveLocalData::SetBool("isEndAll", true);
}

// ---- hints ----

void KestData::TipNum(int v) {
  randomV = std::uniform_int_distribution<int>(1, 99999)(rng_);
  tipNum = v + randomV;
}

void KestData::useTip(int num) {
  if (GameHooks::addUseHint) GameHooks::addUseHint(num);
  // The count stops at zero: using 3 hints with 2 left stores 0. The hook above still receives the
  // full 3.
  TipNum(std::max(0, TipNum() - num));
  saveTipsNum();
}

void KestData::addTip(int /*num*/, bool /*needShow*/, const std::string& /*addTipType*/) {
  info("addTip:", TipNum());
}

// Stores the plain count, because the offset is drawn anew on load and a shifted value could not
// be decoded. The log reads the store again to show what it now holds beside the value in memory.
void KestData::saveTipsNum() {
  SaveLocalData::SetInt("TipNum", TipNum());
  info("TipNums:", TipNum(), ";:", SaveLocalData::GetInt("TipNum", 0));
}

// ---- rating ----

void KestData::setHasRate() {
  if (hasRate) return;
  hasRate = true;
  addTip(0, false, "");
  SaveLocalData::SetBool("hasRate", true);
}

void KestData::gotoRateUs() {
  const std::string link = GameConfig::storeLink(GameConfig::packageId());
  if (!link.empty() && !world().platform().openUrl(link))
    eng::log::warning("KestData.gotoRateUs: the store page ", link, " could not be opened");
  setHasRate();
}

// Asking uses up the permission: after one true result, further calls return false until
// canShowRateUs is set again. With the default threshold of 2, the first true can come after the
// second chapter finished in this run.
bool KestData::needShowPopRateUs() {
  if (hasRate || !canShowRateUs || curPlayTimes < needPopRateUsTimes) return false;
  canShowRateUs = false;
  return true;
}

// ---- pass-throughs ----

bool KestData::SetIntArray(const std::string& key, const std::vector<int>& v) { return SaveLocalData::SetIntArray(key, v); }
std::vector<int> KestData::GetIntArray(const std::string& key) { return SaveLocalData::GetIntArray(key); }
bool KestData::SetStringArray(const std::string& key, const std::vector<std::string>& v) {
  return SaveLocalData::SetStringArray(key, v);
}
std::vector<std::string> KestData::GetStringArray(const std::string& key) { return SaveLocalData::GetStringArray(key); }

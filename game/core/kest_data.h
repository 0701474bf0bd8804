#pragma once
// The game state of the whole run: loaded once at start (init), held in memory, and written
// back to the settings store at the moment each value changes. Chapter progress (finished
// steps and held tools) lives under keys ending in the chapter number.
//
// The progress is always stored whole and in one group: the step array and the held-tool
// list together, so that the store never holds a step without the tools it gave or used up
// (or the tools without the step). A step finished with a ProgressChange open (every live
// step is) lands together with everything written while it reacts. A change of the held
// tools outside one waits for the end of its frame, so that the step that follows it in the
// same frame (a tool used on a target that then finishes) takes it along. When the store
// cannot keep a change (a full disk), play goes on in memory and the next change stores the
// whole progress again; the store keeps the last progress it could store whole.
//
// A persistent singleton: KestData::Instance().
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ddol_singleton.h"
#include "game/core/enum_lan.h"
#include "game/core/save_local_data.h"

class KestData : public eng::Component, public DDOLSingleton<KestData> {
  VEL_TYPE(KestData)
  VEL_INVOKABLE(KestData)

 public:
  // ---- class-wide state (one instance per run) ----
  int initTipNum = 3;
  bool isEndAll = false;
  bool isMusicOn = true;
  bool isSndOn = true;
  bool isFullScreen = true;
  bool hasRate = false;
  int lanIndex = 0;
  int resIndex = -1;
  int curLevel = 0;
  int maxLevel = 0;
  bool autoGoCurLevel = false;
  bool needShowOpenLvl = false;
  bool needShowOpenLvlOnInit = false;
  std::string currentRoomName;
  int sumTotalTime = 0;
  int isTStep = 0;
  EnumLan nowLan = EnumLan::Chinese;
  int randomV = 0;
  std::string tempCurLan;

  int tipNum = 0;
  int curPlayTimes = 0;
  int needPopRateUsTimes = 2;
  bool canShowRateUs = true;
  std::vector<int> finishStepArr;
  std::vector<int> getToolArr;

  // Everything written while one is open (the running chapter's progress and any other value)
  // lands in the store together when the outermost closes; nested ones join it. A live step
  // opens one around its save and its room's reaction.
  class ProgressChange {
   public:
    ProgressChange();
    ~ProgressChange();
    ProgressChange(const ProgressChange&) = delete;
    ProgressChange& operator=(const ProgressChange&) = delete;

   private:
    SaveGroup group_;
  };

  KestData() { setProcess(kLateUpdate); }
  // Stores a held-tool change that no step took along in its frame.
  void lateUpdate() override;

  // ---- operations ----
  void init();
  bool hasInit() const { return hasInit_; }

  void SetNowLan(const std::string& lan);
  void SetNowLan(EnumLan lan);
  void updateLLan(const std::string& name);
  void reupdateLLan();

  void setLanIndex(int v);
  void setResIndex(int v);
  void setMusic(bool v);
  void setSnd(bool v);
  void setFullScreen(bool v);
  void setIsTStep(int v);
  void setSumTotalTime(int seconds);

  void getCurLevelData(int chapter, int stepCount);
  // Every step of the running chapter is saved but the chapter is not recorded (the game was
  // stopped between its last step and its end).
  bool endUnrecorded() const;
  void saveFinishStep(int index);
  int getCurStep() const;
  void addGetTool(int id);
  void delGetTool(int id);
  void deleteOneLevelData();
  // Stores a progress change that is still waiting (a held-tool change in this frame, or one
  // the store could not keep). The game calls it before the store closes.
  void flushProgress();
  // A progress change is held in memory that the store does not have yet.
  bool progressUnsaved() const { return progressDirty_; }
  void DeleteAKey(const std::string& key);
  void setCurLvl(int ordinal);
  void hasShowOpenLvl();
  void endAll();

  int TipNum() const { return tipNum - randomV; }
  void TipNum(int v);
  void useTip(int num);
  void addTip(int num, bool needShow, const std::string& addTipType);
  void saveTipsNum();

  void setHasRate();
  void gotoRateUs();
  bool needShowPopRateUs();
  bool canShowRate() const { return false; }

  bool SetIntArray(const std::string& key, const std::vector<int>& v);
  std::vector<int> GetIntArray(const std::string& key);
  std::vector<int> getSaveData(const std::string& key) { return GetIntArray(key); }
  bool SetStringArray(const std::string& key, const std::vector<std::string>& v);
  std::vector<std::string> GetStringArray(const std::string& key);
  void saveMoreGameInfo(const std::string&) {}
  void clearAllAchievement() {}

  static std::string stepKey(int chapter) { return "finishStepArr" + std::to_string(chapter); }
  static std::string toolKey(int chapter) { return "getToolArr" + std::to_string(chapter); }

 private:
  void loadStored();
  void firstRun();
  void applyLanguageFallback(const std::string& message);
  // Progress writes are refused once the running chapter's progress has been deleted, until
  // the next chapter start loads it again.
  bool progressWritable(const char* what) const;
  // A progress change in memory: stored now (whole), at the close of the open
  // ProgressChange, or, for a held-tool change outside one, at the end of the frame.
  void progressChanged(const char* what, bool waitForFrameEnd);
  // Writes the step array and the held-tool list in one group; false when the store did not
  // keep them (they stay waiting).
  bool storeProgress();
  void logUnstored() const;

  bool hasInit_ = false;
  bool progressLoaded_ = false;
  bool progressDirty_ = false;     // memory holds progress the store does not have
  bool waitsForFrameEnd_ = false;  // a held-tool change is stored at the end of the frame
  int progressDepth_ = 0;       // ProgressChanges open
  bool languageWaitLogged_ = false;  // the wait for a localisation has been logged
  std::mt19937 rng_{std::random_device{}()};
};

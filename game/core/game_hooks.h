#pragma once
// Calls from the core state into managers that start later in the run (audio, telemetry,
// localisation, the application manager). Each manager fills its entries when it starts;
// an empty entry does nothing, so the core runs on its own in tests and tools.
//
// Every entry is a GameHook: it joins the one list that reset() clears as it is made, so no
// entry can be left out of a reset.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Records of the configuration server's answers (game/services/telemetry_records.h).
struct DailyHint;
struct MoreGamesShow;
struct RewardVideo;

// The entries made so far: for each, how to empty it and whether it is set.
class GameHookList {
 public:
  struct Entry {
    std::function<void()> clear;
    std::function<bool()> set;
  };
  static void add(Entry e) { entries().push_back(std::move(e)); }
  static void clearAll() {
    for (const Entry& e : entries()) e.clear();
  }
  // How many entries are set.
  static std::size_t setCount() {
    std::size_t n = 0;
    for (const Entry& e : entries()) n += e.set() ? 1 : 0;
    return n;
  }
  static std::size_t size() { return entries().size(); }

 private:
  static std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
  }
};

// One entry: a std::function that is on the list from its making. Not copied (the list holds
// where it is).
template <class Sig>
class GameHook : public std::function<Sig> {
 public:
  GameHook() {
    GameHookList::add({[this] { std::function<Sig>::operator=(nullptr); },
                       [this] { return static_cast<bool>(*this); }});
  }
  GameHook(const GameHook&) = delete;
  GameHook& operator=(const GameHook&) = delete;
  GameHook& operator=(std::nullptr_t) {
    std::function<Sig>::operator=(nullptr);
    return *this;
  }
  template <class F>
  GameHook& operator=(F&& f) {
    std::function<Sig>::operator=(std::forward<F>(f));
    return *this;
  }
};

struct GameHooks {
  // Audio: a one-shot sound by name.
  static inline GameHook<void(const std::string&)> playSound;
  // Audio: the background music of a scene.
  static inline GameHook<void(const std::string&, float)> playGameBG;
  // Audio: the interface sounds of a taken item, a used item and a tap.
  static inline GameHook<void()> playPickUp;
  static inline GameHook<void()> playUseItem;
  static inline GameHook<void()> playClick;
  // Audio: the zoom sound of a long camera move.
  static inline GameHook<void()> playZoom;
  // Telemetry: a chapter's recorded duration starts again.
  static inline GameHook<void(int)> reStartPlayBySelect;
  // Telemetry: hints used.
  static inline GameHook<void(int)> addUseHint;
  // Application manager: a chapter has started.
  static inline GameHook<void()> levelStart;
  // The run's start-up, called once by the application manager in this order after the game
  // state is loaded: the interface measure, the telemetry record store, the promotion image
  // loader, the audio manager and the content-pack manager.
  static inline GameHook<void()> initResolution;
  static inline GameHook<void()> initTelemetryRecords;
  static inline GameHook<void()> initImageLoader;
  static inline GameHook<void()> initAudio;
  static inline GameHook<void()> initPacks;
  // The telemetry client, the frame after the application manager was made.
  static inline GameHook<void()> initTelemetryClient;
  // Telemetry: play of the running chapter starts; seconds of play to add to its recorded
  // duration (measured on real time, paused time left out).
  static inline GameHook<void()> startPlay;
  static inline GameHook<void(float)> addLevelDuration;
  // Telemetry: the running chapter starts again from the beginning (its duration back to 0).
  static inline GameHook<void()> reStartPlay;
  // Telemetry: a chapter is finished; its record is sent (called by the chapter's final script
  // before the next door is recorded).
  static inline GameHook<void()> sendLevelData;
  // Daily reward: the server's date stamp and daily hint settings (null when the answer had
  // none) from a login answer. Returns false when the date cannot be used: the rest of that
  // answer is then not applied.
  static inline GameHook<bool(const std::string& dateStamp, const DailyHint* dailyHint)> dailyInit;
  // Daily reward: the rewarded-video settings of a server answer (the second text is not used).
  static inline GameHook<void(const RewardVideo& rewardVideo, const std::string& levelPassAd)> updateJiliData;
  // Promotion pictures: a promotion list to fetch the pictures of (needUpdate: a changed list).
  static inline GameHook<void(const MoreGamesShow& moreGamesShow, bool needUpdate)> checkMoreGameInfo;
  // Localisation: whether a text-localisation instance exists, and applying a language to
  // every instance; the note-line and guide texts refreshed after a change.
  static inline GameHook<bool()> hasLocalisation;
  static inline GameHook<void(const std::string&)> applyLanguage;
  static inline GameHook<void()> refreshNoteLineDataInfo;
  static inline GameHook<void()> loadGuideDataInfo;
  // The full-screen backdrop fits a new resolution.
  static inline GameHook<void()> refitBackdrop;

  // Clears every entry (tests).
  static void reset() { GameHookList::clearAll(); }
};

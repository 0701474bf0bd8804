#pragma once
// Calls from the core state into managers that start later in the run (audio, telemetry,
// localisation, the application manager). Each manager fills its entries when it starts;
// an empty entry does nothing, so the core runs on its own in tests and tools.
#include <functional>
#include <string>

// Records of the configuration server's answers (game/services/telemetry_records.h).
struct DailyHint;
struct MoreGamesShow;
struct RewardVideo;

struct GameHooks {
  // Audio: a one-shot sound by name.
  static inline std::function<void(const std::string&)> playSound;
  // Audio: the background music of a scene.
  static inline std::function<void(const std::string&, float)> playGameBG;
  // Audio: the interface sounds of a taken item, a used item and a tap.
  static inline std::function<void()> playPickUp;
  static inline std::function<void()> playUseItem;
  static inline std::function<void()> playClick;
  // Audio: the zoom sound of a long camera move.
  static inline std::function<void()> playZoom;
  // Telemetry: a chapter's recorded duration starts again.
  static inline std::function<void(int)> reStartPlayBySelect;
  // Telemetry: hints used.
  static inline std::function<void(int)> addUseHint;
  // Application manager: a chapter has started.
  static inline std::function<void()> levelStart;
  // The run's start-up, called once by the application manager in this order after the game
  // state is loaded: the interface measure, the telemetry record store, the promotion image
  // loader, the audio manager and the content-pack manager.
  static inline std::function<void()> initResolution;
  static inline std::function<void()> initTelemetryRecords;
  static inline std::function<void()> initImageLoader;
  static inline std::function<void()> initAudio;
  static inline std::function<void()> initPacks;
  // The telemetry client, the frame after the application manager was made.
  static inline std::function<void()> initTelemetryClient;
  // Telemetry: play of the running chapter starts; seconds of play to add to its recorded
  // duration (measured on real time, paused time left out).
  static inline std::function<void()> startPlay;
  static inline std::function<void(float)> addLevelDuration;
  // Telemetry: the running chapter starts again from the beginning (its duration back to 0).
  static inline std::function<void()> reStartPlay;
  // Telemetry: a chapter is finished; its record is sent (called by the chapter's final script
  // before the next door is recorded).
  static inline std::function<void()> sendLevelData;
  // Daily reward: the server's date stamp and daily hint settings (null when the answer had
  // none) from a login answer. Returns false when the date cannot be used: the rest of that
  // answer is then not applied.
  static inline std::function<bool(const std::string& dateStamp, const DailyHint* dailyHint)> dailyInit;
  // Daily reward: the rewarded-video settings of a server answer (the second text is not used).
  static inline std::function<void(const RewardVideo& rewardVideo, const std::string& levelPassAd)> updateJiliData;
  // Promotion pictures: a promotion list to fetch the pictures of (needUpdate: a changed list).
  static inline std::function<void(const MoreGamesShow& moreGamesShow, bool needUpdate)> checkMoreGameInfo;
  // Localisation: whether a text-localisation instance exists, and applying a language to
  // every instance; the note-line and guide texts refreshed after a change.
  static inline std::function<bool()> hasLocalisation;
  static inline std::function<void(const std::string&)> applyLanguage;
  static inline std::function<void()> refreshNoteLineDataInfo;
  static inline std::function<void()> loadGuideDataInfo;
  // The full-screen backdrop fits a new resolution.
  static inline std::function<void()> refitBackdrop;

  // Clears every entry (tests).
  static void reset() {
    playSound = {};
    playGameBG = {};
    playPickUp = {};
    playUseItem = {};
    playClick = {};
    playZoom = {};
    reStartPlayBySelect = {};
    addUseHint = {};
    levelStart = {};
    initResolution = {};
    initTelemetryRecords = {};
    initImageLoader = {};
    initAudio = {};
    initPacks = {};
    initTelemetryClient = {};
    startPlay = {};
    addLevelDuration = {};
    reStartPlay = {};
    sendLevelData = {};
    dailyInit = {};
    updateJiliData = {};
    checkMoreGameInfo = {};
    hasLocalisation = {};
    applyLanguage = {};
    refreshNoteLineDataInfo = {};
    loadGuideDataInfo = {};
    refitBackdrop = {};
  }
};

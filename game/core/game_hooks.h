#pragma once
// Calls from the core state into managers that start later in the run (audio, telemetry,
// localisation, the application manager). Each manager fills its entries when it starts;
// an empty entry does nothing, so the core runs on its own in tests and tools.
#include <functional>
#include <string>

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
    hasLocalisation = {};
    applyLanguage = {};
    refreshNoteLineDataInfo = {};
    loadGuideDataInfo = {};
    refitBackdrop = {};
  }
};

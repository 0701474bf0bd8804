#pragma once
// The running counters that the telemetry records report. Each is kept in the settings store
// under its own name ("UserUsedHint", ...) and written at the moment it changes; Init loads
// them at start-up.
#include <string>

class JsonDataRecode {
 public:
  JsonDataRecode() = delete;

  // The value of moreGameImgInfo before any more-games picture was stored.
  static constexpr const char* initMoreGameImg = "More";
  // The key that marks that the counters exist.
  static constexpr const char* kInitKey = "jsoninit";

  static inline int UserStaus = 0;
  static inline int UserGetHints = 0;
  static inline int UserUsedHint = 0;
  static inline int UserFee = 0;
  static inline int UserFeeTime = 0;
  static inline int StepUsedHint = 0;
  static inline int GameUsedHint = 0;
  static inline int InterstitialTime = 0;
  static inline int RewardedTime = 0;
  static inline int VideoTime = 0;
  static inline int showListIndex = 0;
  static inline std::string moreGameImgInfo;
  static inline bool hasReadyMoreGamesJson = false;
  // Not stored: always 0.
  static inline int starCount = 0;

  // Start-up. The first time ("jsoninit" 0): every counter stored as 0 (moreGameImgInfo empty)
  // and "jsoninit" 1; in memory UserGetHints is the game state's initial hint count. Later:
  // every counter read from its key (default 0, empty, false).
  static void Init();

  // Hints spent: UserUsedHint += num; a step hint (1) also counts in StepUsedHint, a puzzle
  // skip (3) in GameUsedHint.
  static void AddUseHint(int num);
  static void AddUseGetHint(int num);
  static void addInAdTime();
  static void addRewardAdTime();
  static void updateRewardAdTime(int v);
  static void addFee(int num);
  static void updateShowListIndex(int index);
  // The chapter's hint counts back to 0 (after a chapter record was sent).
  static void clearLvlUsedHint();
  // Stores a status from the server when it differs from the one held.
  static void updateStatus(int status);

  // ---- promotion pictures ----
  static void setMoreGameImg(const std::string& name);
  // The pictures are being fetched again: not ready.
  static void updateMoreGameInfo();
  static void setReadyMoreGames();
  // A more-games picture of the server's is stored (longer than one character, not "More").
  static bool needShowNewMoreGameImg();
};

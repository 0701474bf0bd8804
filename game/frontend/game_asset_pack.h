#pragma once
// The content packs of the run. Chapters 15 to 18 live in packs "pack1" .. "pack4" that are
// not part of the base installation (pack 0 stands for it and is always present). The manager
// knows which packs are on this machine (hasDownLoad), fetches missing ones one at a time in
// the background (lowest first), asks for mobile data when the service waits for Wi-Fi,
// deletes broken packs, and brings one pack's content bundle into memory before its chapter
// scene loads; a bundle in memory adds its scenes to the world's scene sources.
//
// Where the packs come from is a PackService chosen by the application (or a test) with
// setService() before init(). Every answer of the service arrives from its poll(), which the
// manager calls once per frame.
//
// Manager states: idle -> downloading (assetPackRequest and the watcher; isDownLoadIng) ->
// idle with the pack present, or idle after an error (the pack stays missing). A request for
// another pack cancels the running one.
//
// A persistent singleton: GameAssetPack::Instance().
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/packs/pack_service.h"
#include "engine/scene/component.h"
#include "game/core/ddol_singleton.h"

class GameAssetPack : public eng::Component, public DDOLSingleton<GameAssetPack> {
  VEL_TYPE(GameAssetPack)

 public:
  // ---- settings ----
  std::string packStr = "pack";  // name prefix: pack n is packStr + n
  int totalPackNum = 5;          // pack numbers run from 0 to totalPackNum - 1

  // ---- state ----
  // Pack n is on this machine; entry 0 (the base installation) is always true.
  std::array<bool, 5> hasDownLoad{true, false, false, false, false};
  int packIndex = 0;               // the pack the background fetch is working on
  std::string curPackName;         // the pack of current interest (background fetch or window)
  std::string assetPackName;       // the pack of the running download request
  std::shared_ptr<eng::PackRequest> assetPackRequest;  // the running (or last) request
  bool isDownLoadIng = false;      // the download watcher runs
  std::int64_t assetPackSize = 0;  // bytes, from the last size query
  bool isAssetPackSizeValid = false;
  bool isCellularConfirmationActive = false;
  bool didApproveCellularData = false;
  std::shared_ptr<eng::Bundle> curMemoryAssetbundle;  // the bundle in memory, or none
  std::string memorypatch;                            // its pack name, or empty

  GameAssetPack() { setProcess(kUpdate); }

  // ---- the service ----
  // The app or a test chooses it, before init(). Null: no packs (logged where used).
  static void setService(std::shared_ptr<eng::PackService> s) { serviceSlot() = std::move(s); }
  static eng::PackService* service() { return serviceSlot().get(); }

  // ---- operations ----
  // Reads which packs are present (logging each), then fetches pack 1 if it is missing.
  void init();
  // Polls the service, then runs the download watcher and the mobile-data wait.
  void update() override;
  void onDestroy() override;

  // Pack n is present; otherwise a running background download is cancelled, pack n becomes
  // the pack of interest, its size is asked and the download window opens (when the scene
  // has one). Pack 0 is always ready.
  bool getReady(int packIndex);
  bool getCanPlay(int packIndex) const;
  // getCanPlay with a log line.
  bool checkCanPlay(int packIndex);
  // Fetches pack tarIndex if it is missing, else the lowest missing pack (none: nothing).
  void checkDownAssetPack(int tarIndex);
  // Fetches pack tarIndex if it is missing.
  void CheckOneDownLoad(int tarIndex);
  // Starts the download of curPackName (a running download of another pack is cancelled; one
  // of the same pack goes on). needReset forgets which pack the running one is for first.
  void StartDownload(bool needReset);
  // Asks the size of curPackName: AssetPackSize() and IsAssetPackSizeValid() once it answers.
  void StartAssetPackSizeQuery();
  // Only starts the size query of `name`.
  void InitializeAssetPack(const std::string& name);
  // Opens the mobile-data question unless it is open already.
  void RequestCellularDataDownload();
  // Marks the pack of the request that completed as present.
  void SetPackInMemory();

  // Brings pack n's bundle into memory (and adds it to the world's scene sources), then runs
  // `call`; `failed` runs when the bundle cannot be loaded. Pack 0, the pack already in
  // memory, and a missing pack run `call` at once (a missing pack with nothing in memory).
  void LoadAssetBandle(int packIndex, std::function<void()> call, std::function<void()> failed = {});
  // Whether pack n (1 ..) holds the scene, as far as can be told now: when the service can say
  // what the pack holds (it is on this machine, or packs are only ever shipped beside the
  // game) the answer is that; a pack still to be fetched, or no service, may hold it (true).
  // What the service says of a pack is kept until the pack arrives or is deleted.
  bool mayHoldScene(int packIndex, const std::string& scene);
  // The pack (1 ..) that holds the chapter scene `scene`, as the service can tell now (the
  // packs on this machine); 0 when none does.
  int packHolding(const std::string& scene);
  // Brings pack n's bundle into memory at once, as LoadAssetBandle does, polling the service
  // until it answers (at most `seconds`): for a run that starts in a pack's scene, before any
  // frame. False (logged) when the pack is not here or its bundle cannot be opened.
  bool loadBundleNow(int packIndex, double seconds = 10);
  // Forgets the bundle in memory (also removing it from the scene sources).
  void UnloadAssetbundle();
  // Deletes pack n (1..4 only) from this machine, clears its mark and unloads the bundle.
  void DelPack(int packIndex);

  // ---- accessors ----
  bool IsDownloadActive() const { return assetPackRequest != nullptr; }
  // The request's "done" (also true for a failed one), or the service's answer for
  // curPackName when there is no request. Not "present": that is hasDownLoad.
  bool IsDownloaded() const;
  eng::PackStatus GetStatus() const;  // Pending without a request
  std::string GetError() const;       // "" without a request
  float GetDownloadProgress() const;  // 0 without a request
  std::int64_t AssetPackSize() const { return assetPackSize; }
  bool IsAssetPackSizeValid() const { return isAssetPackSizeValid; }
  bool IsCellularConfirmationActive() const { return isCellularConfirmationActive; }
  bool DidApproveCellularData() const { return didApproveCellularData; }

  // ---- names ----
  // packStr + n ("pack3").
  std::string packName(int n) const;
  // The number of a pack name ("pack3" -> 3); -1 when it is not one of ours.
  int packNumber(const std::string& name) const;
  // n is one of the downloadable packs (1 .. totalPackNum - 1).
  bool isPackNumber(int n) const { return n >= 1 && n < totalPackNum && n < int(hasDownLoad.size()); }
  // The pack of this name is marked present (hasDownLoad); false for a name not ours.
  bool isPresent(const std::string& name) const;

 private:
  static std::shared_ptr<eng::PackService>& serviceSlot() {
    static std::shared_ptr<eng::PackService> s;
    return s;
  }
  // The download watcher: the running request finished.
  void watchDownload();
  // The mobile-data question closes once the answer is in and the request no longer waits
  // for Wi-Fi.
  void watchCellular();
  void finishCellular(bool approved);
  // Stops the running request (cancelled, watcher off, forgotten).
  void cancelRunning();
  void querySize(const std::string& name);
  void bundleLoaded(int gen, const std::string& name, std::shared_ptr<eng::Bundle> bundle);
  void bundleFailed(int gen, const std::string& why);

  // What the service said of each pack's scenes (asked: once since the pack's mark last changed).
  struct SceneList {
    bool asked = false;
    std::optional<std::vector<std::string>> scenes;
  };
  std::array<SceneList, 5> sceneLists_;

  bool watching_ = false;         // the watcher looks at assetPackRequest
  bool cellularAnswered_ = false; // the answer is in; waiting for the request to leave WaitingForWifi
  bool cellularApproved_ = false;
  int cellularGen_ = 0;
  int sizeGen_ = 0;               // only the latest size query is taken
  // The bundle on its way into memory.
  int loadGen_ = 0;
  std::string loadingPatch_;
  std::shared_ptr<eng::PackRequest> bundleRequest_;
  std::vector<std::function<void()>> loadCalls_;
  std::vector<std::function<void()>> loadFailures_;
};

/*
 * Tracks which numbered packs are on the machine, fetches missing ones through the pack service
 * and keeps at most one pack's bundle open as a scene source. init fills the presence table and
 * starts the first background fetch; from then on update polls the service and notices when the
 * running request is done. Downloading and opening a bundle use separate requests: a download ends
 * in SetPackInMemory, a load in bundleLoaded or bundleFailed. Size, mobile-data and bundle answers
 * carry a generation number, and an outdated one is ignored.
 */
#include "game/frontend/game_asset_pack.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/asset_pack_info_controller.h"

namespace {

// Being done is not enough: the error must be empty and the status Available or Loaded.
bool succeeded(const eng::PackRequest& r) {
  const eng::PackStatus s = r.status();
  return r.error().empty() && (s == eng::PackStatus::Available || s == eng::PackStatus::Loaded);
}

// The error of a finished request that did not succeed, never empty.
std::string failureOf(const eng::PackRequest& r) {
  std::string e = r.error();
  return e.empty() ? std::string("finished as ") + eng::packStatusName(r.status()) : e;
}

// Works on its own copy of the list, so a callback may start another load and refill the member
// lists during the loop. Empty entries are skipped because LoadAssetBandle queues callbacks
// without testing them.
void runAll(std::vector<std::function<void()>> fns) {
  for (auto& f : fns)
    if (f) f();
}

}  // namespace

// ---- names ----

std::string GameAssetPack::packName(int n) const { return packStr + std::to_string(n); }

int GameAssetPack::packNumber(const std::string& name) const {
  // The bare prefix is refused too; it would leave std::stoi an empty string, which throws.
  if (name.size() <= packStr.size() || name.compare(0, packStr.size(), packStr) != 0) return -1;
  const std::string digits = name.substr(packStr.size());
  // At most three digits keeps std::stoi in range: "12" after the prefix gives 12, "1234" gives
  // -1.
  if (digits.size() > 3) return -1;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  const int n = std::stoi(digits);
  return isPackNumber(n) ? n : -1;
}

bool GameAssetPack::isPresent(const std::string& name) const {
  // packNumber gives -1 for a foreign name, so the test must come before the array is indexed.
  const int n = packNumber(name);
  return n >= 1 && hasDownLoad[n];
}

// ---- start-up and frames ----

void GameAssetPack::init() {
  sceneLists_ = {};
  hasDownLoad.fill(false);
  // Number 0 stands for the base installation and needs no download.
  hasDownLoad[0] = true;
  eng::PackService* s = service();
  if (!s) eng::log::error("GameAssetPack init: no pack service; only the base installation is present");
  for (int n = 1; n < totalPackNum && n < int(hasDownLoad.size()); ++n) {
    hasDownLoad[n] = s && s->isDownloaded(packName(n));
    if (hasDownLoad[n])
      eng::log::info("IsDownloaded>>>>pack", n);
    else
      eng::log::info("NotDownload>>>>pack", n);
  }
  // Must come after the loop: it reads the table just filled to decide whether pack 1 has to be
  // fetched.
  CheckOneDownLoad(1);
}

void GameAssetPack::update() {
  // Polled first, so that a status changed by the poll is acted on in the same frame.
  if (eng::PackService* s = service()) s->poll();
  watchDownload();
  watchCellular();
}

void GameAssetPack::onDestroy() {
  if (curMemoryAssetbundle) world().removeSceneSource(curMemoryAssetbundle.get());
}

// ---- which packs are here ----

bool GameAssetPack::getCanPlay(int n) const {
  // The range is tested before indexing; 0 passes, while a negative number or one from
  // totalPackNum up is simply not playable.
  if (n < 0 || n >= int(hasDownLoad.size()) || n >= totalPackNum) return false;
  return hasDownLoad[n];
}

bool GameAssetPack::checkCanPlay(int n) {
  const bool can = getCanPlay(n);
  eng::log::info("checkCanPlay:", n, "checkPackIndex::>>>>>", can);
  return can;
}

// True means the chapter can be entered now. For a missing pack it returns false after asking for
// the size and opening the window; the download itself is not started here.
bool GameAssetPack::getReady(int n) {
  if (n == 0) return true;
  if (!isPackNumber(n)) {
    eng::log::error("GameAssetPack getReady: ", n, " is not a pack number (0 .. ", totalPackNum - 1,
                    "); the chapter cannot be entered");
    return false;
  }
  if (hasDownLoad[n]) return true;
  // A running background fetch is dropped whatever pack it is for, so watchDownload cannot report
  // on it while the window deals with pack n.
  if (watching_ && assetPackRequest) {
    eng::log::info("StartCancel::::", curPackName);
    cancelRunning();
    assetPackName = curPackName;
  }
  curPackName = packName(n);
  packIndex = n;
  eng::log::info("IsDownloaded Fase:::>>>", curPackName);
  // Needs curPackName already set. It also invalidates the previous pack's size before the window
  // is shown.
  StartAssetPackSizeQuery();
  if (AssetPackInfoController* w = AssetPackInfoController::instance())
    w->showUIInfo();
  else
    eng::log::warning("GameAssetPack getReady: no download window in this scene for ", curPackName);
  return false;
}

// ---- background fetch ----

void GameAssetPack::CheckOneDownLoad(int tarIndex) {
  // Running past the last pack is a quiet end, so a caller can pass "the next one" without
  // testing; a negative number is logged.
  if (tarIndex >= totalPackNum) return;
  if (tarIndex < 0) {
    eng::log::warning("GameAssetPack CheckOneDownLoad: ", tarIndex, " is not a pack number; nothing is fetched");
    return;
  }
  packIndex = tarIndex;
  if (getCanPlay(tarIndex)) return;
  curPackName = packName(tarIndex);
  eng::log::info("Need Check StartDownload::", curPackName);
  // Without a reset, a running fetch of this same pack is left alone instead of being started
  // over.
  StartDownload(false);
}

void GameAssetPack::checkDownAssetPack(int tarIndex) {
  if (tarIndex >= totalPackNum) return;
  if (tarIndex < 0) {
    eng::log::warning("GameAssetPack checkDownAssetPack: ", tarIndex, " is not a pack number; nothing is fetched");
    return;
  }
  packIndex = tarIndex;
  if (!getCanPlay(tarIndex)) {
    CheckOneDownLoad(tarIndex);
    return;
  }
  // The wanted pack is here, so the lowest-numbered missing one is fetched. With totalPackNum 5,
  // packs 1, 2 and 4 present and tarIndex 2, this fetches 3, and packIndex becomes 3 as well.
  for (int n = 1; n < totalPackNum && n < int(hasDownLoad.size()); ++n)
    if (!hasDownLoad[n]) {
      CheckOneDownLoad(n);
      return;
    }
}

// ---- downloads ----

void GameAssetPack::cancelRunning() {
  // The request is forgotten and both flags are lowered together, so watchDownload does not later
  // show the cancelled request as an error.
  if (assetPackRequest) assetPackRequest->attemptCancel();
  watching_ = false;
  isDownLoadIng = false;
  assetPackRequest.reset();
}

void GameAssetPack::StartDownload(bool needReset) {
  // An empty name fails the same-pack test below, so a reset cancels and restarts even a running
  // fetch of the same pack.
  if (needReset) assetPackName.clear();
  if (packNumber(curPackName) < 0) {
    eng::log::error("GameAssetPack StartDownload: \"", curPackName, "\" is not a pack; nothing is downloaded");
    return;
  }
  if (watching_ && assetPackRequest) {
    if (assetPackName == curPackName) return;
    cancelRunning();
    assetPackName = curPackName;
    eng::log::info("downLoading>>>>>>>>>>StartDownload::::", assetPackName);
  } else {
    assetPackName = curPackName;
    eng::log::info("StartDownload::::", assetPackName);
  }
  eng::PackService* s = service();
  if (!s) {
    eng::log::error("GameAssetPack StartDownload: no pack service to fetch ", assetPackName);
    return;
  }
  assetPackRequest = s->retrieve(assetPackName);
  if (!assetPackRequest) {
    eng::log::error("GameAssetPack StartDownload: the pack service gave no request for ", assetPackName);
    return;
  }
  // Raised only once a request exists; from here watchDownload follows it every frame.
  watching_ = true;
  isDownLoadIng = true;
}

void GameAssetPack::watchDownload() {
  if (!watching_) return;
  if (!assetPackRequest) {
    watching_ = false;
    isDownLoadIng = false;
    return;
  }
  isDownLoadIng = true;
  if (!assetPackRequest->isDone()) return;
  // Lowered before the result is handled, so each finish is handled once and a StartDownload made
  // from there sees no running fetch. The request itself is kept for the status, error and
  // progress accessors.
  watching_ = false;
  isDownLoadIng = false;
  if (!succeeded(*assetPackRequest)) {
    // The pack stays missing.
    if (AssetPackInfoController* w = AssetPackInfoController::instance()) w->SetupErrorUI();
    eng::log::warning("There was an error retrieving the bundle::>>>>", failureOf(*assetPackRequest));
    return;
  }
  const int n = packNumber(assetPackRequest->packName());
  eng::log::info("Down pack index》》》》》》》》", n >= 0 ? n : packIndex);
  SetPackInMemory();
}

void GameAssetPack::SetPackInMemory() {
  // The pack the completed request was for, whatever the background fetch works on now.
  const std::string name = assetPackRequest ? assetPackRequest->packName() : assetPackName;
  const int n = packNumber(name);
  if (n < 0) {
    eng::log::warning("GameAssetPack SetPackInMemory: \"", name, "\" is not a pack; nothing is marked");
    return;
  }
  hasDownLoad[n] = true;
  // Forgets the cached scene list, so mayHoldScene asks the service again now that the pack has
  // arrived.
  sceneLists_[n] = {};
  eng::log::info("packIndex:::", n);
}

// Answers "perhaps": false comes only for a number that is no pack, or when the service lists the
// pack's scenes and this one is not among them.
bool GameAssetPack::mayHoldScene(int n, const std::string& scene) {
  if (!isPackNumber(n)) return false;
  eng::PackService* s = service();
  if (!s) return true;  // nothing can tell: entering finds out
  SceneList& list = sceneLists_[n];
  // The asked flag is separate from the list so that "unknown" is remembered too and the service
  // is not asked on each call.
  if (!list.asked) {
    list.asked = true;
    list.scenes = s->scenesOf(packName(n));
  }
  return !list.scenes || std::find(list.scenes->begin(), list.scenes->end(), scene) != list.scenes->end();
}

// ---- size ----

void GameAssetPack::StartAssetPackSizeQuery() { querySize(curPackName); }

void GameAssetPack::InitializeAssetPack(const std::string& name) { querySize(name); }

void GameAssetPack::querySize(const std::string& name) {
  isAssetPackSizeValid = false;
  // A new number makes the answers of all earlier queries stale, so a slow reply for another pack
  // cannot overwrite this size.
  const int gen = ++sizeGen_;
  // Started before the service is asked, because an answer may come at once, as it does below
  // without a service.
  if (AssetPackInfoController* w = AssetPackInfoController::instance()) w->checkNetConn();
  eng::Ref<GameAssetPack> self(this);
  auto answer = [self, gen, name](std::optional<std::int64_t> bytes, std::string error) {
    GameAssetPack* me = self.get();
    if (!me || gen != me->sizeGen_) return;  // a later query is the one that counts
    // A missing or negative size is turned into an error; 0 bytes is accepted as a valid size.
    if (error.empty() && (!bytes || *bytes < 0)) error = "no size";
    if (!error.empty()) {
      if (AssetPackInfoController* w = AssetPackInfoController::instance()) w->SetupErrorUI();
      eng::log::warning("Error 11 getting download size for ", name, ": ", error);
      return;
    }
    me->assetPackSize = *bytes;
    me->isAssetPackSizeValid = true;
  };
  eng::PackService* s = service();
  if (!s) {
    answer(std::nullopt, "no pack service");
    return;
  }
  s->getDownloadSize(name, std::move(answer));
}

// ---- mobile data ----

void GameAssetPack::RequestCellularDataDownload() {
  // One question at a time: a second call while one is open changes nothing.
  if (isCellularConfirmationActive) return;
  isCellularConfirmationActive = true;
  didApproveCellularData = false;
  cellularAnswered_ = false;
  cellularApproved_ = false;
  const int gen = ++cellularGen_;
  eng::PackService* s = service();
  if (!s) {
    eng::log::error("GameAssetPack RequestCellularDataDownload: no pack service to ask; refused");
    finishCellular(false);
    return;
  }
  eng::Ref<GameAssetPack> self(this);
  s->showCellularConfirmation([self, gen](eng::CellularAnswer a, std::string error) {
    GameAssetPack* me = self.get();
    if (!me || gen != me->cellularGen_ || !me->isCellularConfirmationActive) return;
    if (!error.empty()) eng::log::warning("GameAssetPack: the mobile-data question failed: ", error);
    // An error counts as a refusal.
    if (!error.empty() || a != eng::CellularAnswer::Accepted) {
      me->finishCellular(false);
      return;
    }
    // An approval is only recorded here; watchCellular closes the question, at once or in a later
    // frame. A refusal closes it directly.
    me->cellularAnswered_ = true;
    me->cellularApproved_ = true;
    me->watchCellular();
  });
}

void GameAssetPack::watchCellular() {
  if (!isCellularConfirmationActive || !cellularAnswered_) return;
  // Holds an approval back while the download still reports waiting for Wi-Fi, so the question
  // does not count as closed before the request has moved on.
  if (assetPackRequest && assetPackRequest->status() == eng::PackStatus::WaitingForWifi) return;
  finishCellular(cellularApproved_);
}

void GameAssetPack::finishCellular(bool approved) {
  cellularAnswered_ = false;
  isCellularConfirmationActive = false;
  didApproveCellularData = approved;
}

// ---- bundles in memory ----

void GameAssetPack::LoadAssetBandle(int n, std::function<void()> call, std::function<void()> failed) {
  // Nothing to load for the base installation; call runs before this method returns, so callers
  // must be ready for that.
  if (n <= 0) {
    if (call) call();
    return;
  }
  if (!isPackNumber(n)) {
    eng::log::error("GameAssetPack LoadAssetBandle: ", n, " is not a pack number; no bundle is loaded");
    if (failed) failed();
    return;
  }
  const std::string name = packName(n);
  if (memorypatch == name && curMemoryAssetbundle) {
    if (call) call();
    return;
  }
  if (loadingPatch_ == name) {
    // On its way already: this caller waits for the same bundle.
    loadCalls_.push_back(std::move(call));
    loadFailures_.push_back(std::move(failed));
    return;
  }
  // Only one bundle is open or on its way at a time. The old one goes first, and callers waiting
  // for a different pack's load are dropped without a call.
  UnloadAssetbundle();
  // A pack not marked present runs call with nothing loaded, so call alone does not prove that a
  // bundle is open.
  if (!hasDownLoad[n]) {
    memorypatch.clear();
    eng::log::info("the same,Not Download the pack>>>>>>>>>>");
    if (call) call();
    return;
  }
  const int gen = ++loadGen_;
  // The name and callbacks are stored before the service is asked, so that an immediate failure
  // finds the callers it must tell.
  loadingPatch_ = name;
  loadCalls_ = {std::move(call)};
  loadFailures_ = {std::move(failed)};
  eng::PackService* s = service();
  if (!s) {
    bundleFailed(gen, "no pack service");
    return;
  }
  bundleRequest_ = s->retrieve(name);
  if (!bundleRequest_) {
    bundleFailed(gen, "the pack service gave no request");
    return;
  }
  eng::Ref<GameAssetPack> self(this);
  // Weak, because the request holds this callback; a strong pointer would make the request keep
  // itself alive.
  std::weak_ptr<eng::PackRequest> weakReq = bundleRequest_;
  bundleRequest_->onCompleted([self, gen, name, weakReq] {
    GameAssetPack* me = self.get();
    if (!me || gen != me->loadGen_) return;
    std::shared_ptr<eng::PackRequest> req = weakReq.lock();
    eng::log::info("start to load in memory>>>>>>>>>");
    if (!req) {
      me->bundleFailed(gen, "the request is gone");
      return;
    }
    if (!succeeded(*req)) {
      me->bundleFailed(gen, failureOf(*req));
      return;
    }
    req->loadBundleAsync(name, [self, gen, name](std::shared_ptr<eng::Bundle> bundle) {
      GameAssetPack* me = self.get();
      if (!me) return;
      if (bundle)
        me->bundleLoaded(gen, name, std::move(bundle));
      else
        me->bundleFailed(gen, "the bundle could not be opened");
    });
  });
}

void GameAssetPack::bundleLoaded(int gen, const std::string& name, std::shared_ptr<eng::Bundle> bundle) {
  if (gen != loadGen_) return;  // unloaded or replaced meanwhile
  // The loading state is cleared and the bundle registered before the callbacks run, so they can
  // already use its scenes, and a repeated load of this pack is answered at once.
  loadingPatch_.clear();
  bundleRequest_.reset();
  loadFailures_.clear();
  curMemoryAssetbundle = std::move(bundle);
  memorypatch = name;
  world().addSceneSource(curMemoryAssetbundle);
  runAll(std::exchange(loadCalls_, {}));
  eng::log::info("LoadAsseTo Memory>>>>>>>>>>>>>");
}

void GameAssetPack::bundleFailed(int gen, const std::string& why) {
  if (gen != loadGen_) return;
  // Copied first, since the log below needs the name after the member is cleared.
  const std::string name = loadingPatch_;
  loadingPatch_.clear();
  bundleRequest_.reset();
  loadCalls_.clear();
  eng::log::error("Failed to load AssetBundle from request.");
  eng::log::warning("GameAssetPack LoadAssetBandle ", name, ": ", why);
  runAll(std::exchange(loadFailures_, {}));
}

// Gives the lowest-numbered pack listing the scene, present or not. 0 means no pack is known to
// list it, which is also the answer without a service.
int GameAssetPack::packHolding(const std::string& scene) {
  eng::PackService* s = service();
  if (!s) return 0;
  for (int n = 1; n < totalPackNum; ++n) {
    const std::optional<std::vector<std::string>> scenes = s->scenesOf(packName(n));
    if (scenes && std::find(scenes->begin(), scenes->end(), scene) != scenes->end()) return n;
  }
  return 0;
}

bool GameAssetPack::loadBundleNow(int n, double seconds) {
  if (!isPackNumber(n)) {
    eng::log::error("GameAssetPack loadBundleNow: ", n, " is not a pack number");
    return false;
  }
  const std::string name = packName(n);
  if (memorypatch == name && curMemoryAssetbundle) return true;
  eng::PackService* s = service();
  if (!s || !s->isDownloaded(name)) {
    eng::log::error("GameAssetPack loadBundleNow: ", name, s ? " is not on this machine" : ": no pack service");
    return false;
  }
  // Marked first, otherwise LoadAssetBandle would take its not-present path and run call without a
  // bundle.
  hasDownLoad[std::size_t(n)] = true;
  bool done = false;
  bool failed = false;
  // These callbacks refer to locals of this method, so none may stay queued after it returns; the
  // unload below drops them on a timeout.
  LoadAssetBandle(n, [&done] { done = true; }, [&failed] { failed = true; });
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done && !failed && std::chrono::steady_clock::now() < until) {
    // Blocks the caller: no frames run meanwhile, so the service has to be polled here for the
    // load to advance.
    s->poll();
    if (!done && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!done) {
    // A late answer must not land in a later frame's world.
    UnloadAssetbundle();
    eng::log::error("GameAssetPack loadBundleNow: the bundle of ", name,
                    failed ? " could not be loaded" : " did not arrive in time");
    return false;
  }
  return memorypatch == name && curMemoryAssetbundle;
}

void GameAssetPack::UnloadAssetbundle() {
  if (!loadingPatch_.empty()) {
    // A bundle on its way is dropped as well; its callers are not called.
    ++loadGen_;
    loadingPatch_.clear();
    bundleRequest_.reset();
    loadCalls_.clear();
    loadFailures_.clear();
  }
  // Reached after a cancelled load as well; with no open bundle there is nothing more to do.
  if (!curMemoryAssetbundle) return;
  eng::log::info("删除内存》》》》》》》》》》》");
  memorypatch.clear();
  world().removeSceneSource(curMemoryAssetbundle.get());
  curMemoryAssetbundle.reset();
}

void GameAssetPack::DelPack(int n) {
  eng::log::info("DelPack>>>>>>>>>>>>>", n);
  if (!isPackNumber(n)) {
    eng::log::warning("GameAssetPack DelPack: ", n, " is not a pack (1 .. ", totalPackNum - 1, "); nothing is deleted");
    return;
  }
  eng::PackService* s = service();
  const std::string name = packName(n);
  if (!s) {
    eng::log::error("Error removing AssetBundle ", name, ": no pack service");
    return;
  }
  eng::Ref<GameAssetPack> self(this);
  s->remove(name, [self, n, name](std::string error) {
    GameAssetPack* me = self.get();
    if (!me) return;
    eng::log::info("Del From disk complete", n);
    if (!error.empty()) {
      eng::log::error("Error removing AssetBundle ", name, ": ", error);
      // A failed removal leaves the pack marked present and its bundle untouched; the table
      // changes only after the service reports success.
      return;
    }
    me->sceneLists_[n] = {};
    if (me->hasDownLoad[n]) {
      me->hasDownLoad[n] = false;
      eng::log::info("Del>>>>>>>>>>>", n);
    } else {
      eng::log::info("Don't Find The Pack");
    }
    me->UnloadAssetbundle();
  });
}

// ---- accessors ----

bool GameAssetPack::IsDownloaded() const {
  // While a request is held it decides, and a finished one counts whatever its outcome; GetError
  // tells a failure apart. Only without one is the service asked about curPackName.
  if (assetPackRequest) return assetPackRequest->isDone();
  eng::PackService* s = service();
  return s && !curPackName.empty() && s->isDownloaded(curPackName);
}

eng::PackStatus GameAssetPack::GetStatus() const {
  // Pending also stands for "no request", as after cancelRunning.
  return assetPackRequest ? assetPackRequest->status() : eng::PackStatus::Pending;
}

std::string GameAssetPack::GetError() const { return assetPackRequest ? assetPackRequest->error() : std::string(); }

float GameAssetPack::GetDownloadProgress() const {
  return assetPackRequest ? assetPackRequest->downloadProgress() : 0.0f;
}

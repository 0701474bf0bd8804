/*
 * Runs the window that waits for a pack's size, offers the download and shows its progress.
 * showUIInfo() puts it in the pending state; while isRun is set, update() calls UpdateUI() each
 * frame, which polls the GameAssetPack manager and acts on infoStatus. The button handlers and a
 * delayed connection check change the same flags between frames. Polling stops whenever the window
 * only waits for the player, and the handler that continues the work must set isRun again.
 */
#include "game/frontend/asset_pack_info_controller.h"

#include <climits>
#include <cmath>

#include "engine/packs/pack_service.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/progress_bar.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

// The connection check is scheduled by the string "checkHasConnect", so renaming that method means
// changing this entry and the invoke and cancelInvoke strings together.
VEL_INVOKES(AssetPackInfoController, eng::Component,
            VEL_CALL(StartDownload) VEL_CALL(onCloseDown) VEL_CALL(showUIInfo) VEL_CALL(SetupErrorUI)
                VEL_CALL(checkNetConn) VEL_CALL(checkHasConnect))

namespace {

void setShown(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
// Toggles the whole scene object that carries the component, not just the component; an empty
// reference is skipped, so a window without some of its parts still works.
template <class T>
void setShown(const eng::Ref<T>& r, bool on) {
  if (T* c = r.get()) c->object()->setActive(on);
}

}  // namespace

void AssetPackInfoController::fields(eng::FieldVisitor& v) {
  v.field("window", window);
  v.field("assetPackBaseInfoLabel", assetPackBaseInfoLabel);
  v.field("assetPackNetLabel", assetPackNetLabel);
  v.field("assetPackStatusLabel", assetPackStatusLabel);
  v.field("assetPackDownloadLabel", assetPackDownloadLabel);
  v.field("assetPackDownloadButton", assetPackDownloadButton);
  v.field("closeButton", closeButton);
  v.field("assetPackProgressBar", assetPackProgressBar);
}

void AssetPackInfoController::awake() {
  setInstance(this);
  waitingOnPermissionResult = false;
  isRun = false;
  if (!assetPackDownloadLabel)
    eng::log::warning(object()->path(), " AssetPackInfoController: no download label; the size is not shown");
  if (!assetPackProgressBar)
    eng::log::warning(object()->path(), " AssetPackInfoController: no progress bar; the download is not shown");
  setShown(panel(), false);
}

void AssetPackInfoController::update() {
  if (isRun) UpdateUI();
}

// Without an assigned window the component's own object is the panel, and hiding the panel then
// deactivates that object.
eng::SceneObject* AssetPackInfoController::panel() const { return window ? window.get() : object(); }

// Looks the manager up again when the kept reference is empty. The result can still be null, so
// callers check it.
GameAssetPack* AssetPackInfoController::manager() {
  if (!gameAssetPack) gameAssetPack = GameAssetPack::Instance();
  return gameAssetPack.get();
}

void AssetPackInfoController::setStatus(AssetPackInfoStatus s) { infoStatus = s; }

// ---- showing ----

void AssetPackInfoController::showUIInfo() {
  isRun = true;
  waitingOnPermissionResult = false;
  setShown(closeButton.get(), true);
  gameAssetPack = GameAssetPack::Instance();
  // Starting from pending makes the next UpdateUI() ask for the size again, whatever state the
  // last showing ended in. The connection check is not rearmed here; closing, an error and
  // SetReady() do that.
  setStatus(AssetPackInfoStatus::PACKSTATUS_PENDING);
  setShown(assetPackStatusLabel, true);
  setShown(assetPackNetLabel, false);
  setShown(assetPackDownloadButton.get(), false);
  setShown(assetPackProgressBar, false);
  setShown(panel(), true);
}

void AssetPackInfoController::checkNetConn() {
  // pendingUpdate() comes here each frame while the size is unknown. Only the first call gets
  // through; otherwise the timer would restart every frame and never run out.
  if (!needCheckConn) return;
  needCheckConn = false;
  setShown(assetPackNetLabel, false);
  setShown(assetPackStatusLabel, true);
  cancelInvoke("checkHasConnect");
  invoke("checkHasConnect", kConnectionWait);
}

void AssetPackInfoController::checkHasConnect() {
  // pendingUpdate() sets isConn once the size is known. If that has not happened the network label
  // replaces the status label, but polling goes on, so a late size still brings up the download
  // button.
  if (isConn) return;
  setShown(assetPackNetLabel, true);
  setShown(assetPackStatusLabel, false);
}

// Cancelling the scheduled call matters as much as the flags: a check begun earlier could
// otherwise switch the labels after the window has moved on.
void AssetPackInfoController::rearmConnectionCheck() {
  needCheckConn = true;
  isConn = false;
  cancelInvoke("checkHasConnect");
}

// ---- buttons ----

void AssetPackInfoController::StartDownload() {
  eng::log::info("infoStatus>>>>>>>>>", assetPackInfoStatusName(infoStatus));
  isClickDown = true;
  GameAssetPack* m = manager();
  // Only these two states react to the button; in any other a click just sets isClickDown and
  // plays the sound.
  if (infoStatus == AssetPackInfoStatus::PACKSTATUS_NEEDS_DOWNLOAD) {
    setStatus(AssetPackInfoStatus::PACKSTATUS_DOWNLOADING);
    if (m) m->StartDownload(false);
    // The button stays hidden during the download until SetupErrorUI() or showUIInfo() shows it
    // again.
    setShown(closeButton.get(), false);
    SetupDownloadUI();
    // pendingUpdate() stopped the polling when it offered the button, and the download's progress
    // is read only while it runs.
    isRun = true;
  } else if (infoStatus == AssetPackInfoStatus::PACKSTATUS_NEEDS_PERMISSION && !waitingOnPermissionResult) {
    // Blocks further requests while one is open; UpdateUI() clears it when the answer is in.
    waitingOnPermissionResult = true;
    if (m) m->RequestCellularDataDownload();
    // The answer is read frame by frame.
    isRun = true;
  }
  AudioManager::uiClick();
}

void AssetPackInfoController::onCloseDown() {
  // Closing ends this window's polling and its connection check; it does not tell the manager to
  // stop a download.
  rearmConnectionCheck();
  isRun = false;
  setShown(panel(), false);
  KestRoomManager* rooms = KestRoomManager::instance();
  KestCamerManager* rig = KestCamerManager::instance();
  if (rooms && rig && rooms->initRoom)
    rig->gotoRoomOn(rooms->initRoom.get());
  else
    eng::log::warning(object()->path(), " AssetPackInfoController: no room manager or camera rig to go back to the initial room with");
}

// ---- views ----

void AssetPackInfoController::SetupErrorUI() {
  setShown(closeButton.get(), true);
  setShown(assetPackDownloadButton.get(), false);
  setShown(assetPackProgressBar, false);
  // Lets the next showing wait for a connection afresh. infoStatus is left as it is, so a new
  // attempt goes through showUIInfo().
  rearmConnectionCheck();
  setShown(assetPackNetLabel, true);
  setShown(assetPackStatusLabel, false);
  // Nothing changes until the player closes the window: the checking view must not come back.
  isRun = false;
}

void AssetPackInfoController::SetupDownloadUI() {
  setShown(assetPackNetLabel, false);
  setShown(assetPackStatusLabel, false);
  setShown(assetPackDownloadButton.get(), false);
  setShown(assetPackProgressBar, true);
  // Puts the bar at its minimum until the first Retrieving status brings a real fraction.
  if (ProgressBar* bar = assetPackProgressBar.get()) bar->PercentComplete(ProgressBar::kMinFill);
}

// Leaves the panel itself as it is; downloadingUpdate() hides it before calling this.
void AssetPackInfoController::SetReady() {
  setStatus(AssetPackInfoStatus::PACKSTATUS_READY);
  setShown(assetPackNetLabel, false);
  setShown(assetPackStatusLabel, false);
  setShown(assetPackDownloadButton.get(), false);
  setShown(assetPackProgressBar, false);
  isRun = false;
  rearmConnectionCheck();
}

std::string AssetPackInfoController::sizeText(std::int64_t bytes) {
  // {0:0.#}: at most one decimal, none when it is 0; halves away from zero.
  const double mb = static_cast<double>(bytes) / double(1 << 20);
  // Working in whole tenths makes the decimal easy to drop: 1572864 bytes are 15 tenths and give "
  // 1.5 MB", 2097152 bytes are 20 tenths and give " 2 MB". The leading space separates the size
  // from the label's text.
  const long long tenths = std::llround(mb * 10.0);
  std::string text = " " + std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(std::llabs(tenths % 10));
  return text + " MB";
}

void AssetPackInfoController::showDownloadLabelSize(std::int64_t bytes) {
  eng::UiText* t = assetPackDownloadLabel.get();
  if (!t) return;
  // The label's own text, once: what the window wrote last time is not taken for it.
  if (!downloadBaseTaken_ || t->text != downloadShown_) {
    downloadBase_ = t->text;
    downloadBaseTaken_ = true;
  }
  t->text = downloadBase_ + sizeText(bytes);
  downloadShown_ = t->text;
}

void AssetPackInfoController::pendingUpdate() {
  GameAssetPack* m = manager();
  if (!m || !m->IsAssetPackSizeValid()) {
    checkNetConn();
    return;
  }
  setShown(assetPackStatusLabel, false);
  setShown(assetPackNetLabel, false);
  setShown(assetPackDownloadButton.get(), true);
  setShown(assetPackProgressBar, false);
  setStatus(AssetPackInfoStatus::PACKSTATUS_NEEDS_DOWNLOAD);
  const std::int64_t bytes = m->AssetPackSize();
  const std::int64_t mb = bytes / (std::int64_t(1) << 20);
  // The bar gets whole megabytes, rounded down (1.5 becomes 1) and capped to fit an int, while the
  // label shows tenths.
  if (ProgressBar* bar = assetPackProgressBar.get()) bar->TotalDownloadSizeInMB(mb > INT_MAX ? INT_MAX : int(mb));
  showDownloadLabelSize(bytes);
  // Nothing more to poll until the player presses the button; isConn then turns a connection check
  // that is still scheduled into a no-op.
  isRun = false;
  isConn = true;
}

void AssetPackInfoController::UpdateUI() {
  GameAssetPack* m = manager();
  if (!m) {
    eng::log::error(object()->path(), " AssetPackInfoController: no pack manager; the window stops");
    isRun = false;
    return;
  }
  switch (infoStatus) {
    case AssetPackInfoStatus::PACKSTATUS_PENDING:
      pendingUpdate();
      break;
    case AssetPackInfoStatus::PACKSTATUS_NEEDS_PERMISSION:
      // Nothing is decided while the confirmation is still open; its answer is read once, on the
      // first frame after it closes.
      if (waitingOnPermissionResult && !m->IsCellularConfirmationActive()) {
        waitingOnPermissionResult = false;
        if (m->DidApproveCellularData()) {
          setStatus(AssetPackInfoStatus::PACKSTATUS_DOWNLOADING);
          SetupDownloadUI();
        } else {
          // Back to the download button, which asks again.
          pendingUpdate();
          // Must follow pendingUpdate(), which sets PACKSTATUS_NEEDS_DOWNLOAD: with that status
          // the next click would start a download instead of asking for permission again.
          setStatus(AssetPackInfoStatus::PACKSTATUS_NEEDS_PERMISSION);
        }
      }
      break;
    case AssetPackInfoStatus::PACKSTATUS_DOWNLOADING:
      eng::log::info("UpdateUI：： 1111");
      downloadingUpdate();
      break;
    // Covers the states without a step of their own, picking up a download that is already running
    // or a pack that is already present.
    default:
      if (m->IsDownloadActive())
        downloadingUpdate();
      else if (m->isPresent(m->curPackName) && infoStatus != AssetPackInfoStatus::PACKSTATUS_READY)
        SetReady();
      else
        eng::log::info("UpdateUI no find>>", assetPackInfoStatusName(infoStatus));
      break;
  }
}

void AssetPackInfoController::downloadingUpdate() {
  GameAssetPack* m = manager();
  if (!m) return;
  // Switches the view once when a running download is found in another state; doing it every frame
  // would keep throwing the bar back to its minimum.
  if (infoStatus != AssetPackInfoStatus::PACKSTATUS_DOWNLOADING) {
    setStatus(AssetPackInfoStatus::PACKSTATUS_DOWNLOADING);
    SetupDownloadUI();
  }
  // Without an active download the status is taken as Pending, which leaves the view unchanged for
  // this frame.
  const eng::PackStatus st = m->IsDownloadActive() ? m->GetStatus() : eng::PackStatus::Pending;
  eng::log::info("deliveryStatus::::", eng::packStatusName(st));
  ProgressBar* bar = assetPackProgressBar.get();
  switch (st) {
    case eng::PackStatus::Pending:
    case eng::PackStatus::RequiresUserConfirmation:
      break;
    case eng::PackStatus::Retrieving: {
      const float p = m->GetDownloadProgress();
      eng::log::info("assetPackProgressBar.PercentComplete：：", p);
      if (bar) bar->PercentComplete(p);
      break;
    }
    case eng::PackStatus::Available:
    case eng::PackStatus::Loaded:
      setShown(panel(), false);
      SetReady();
      break;
    // The window stays open with a full bar until the status becomes Available or Loaded.
    case eng::PackStatus::Loading:
      setShown(assetPackStatusLabel, false);
      if (bar) bar->PercentComplete(1.0f);
      break;
    case eng::PackStatus::Failed:
      SetupErrorUI();
      break;
    case eng::PackStatus::WaitingForWifi:
      // The new status sends the following frames to the permission step of UpdateUI(), so the
      // request is made once and not on each frame.
      setStatus(AssetPackInfoStatus::PACKSTATUS_NEEDS_PERMISSION);
      waitingOnPermissionResult = true;
      m->RequestCellularDataDownload();
      break;
  }
}

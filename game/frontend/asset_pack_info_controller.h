#pragma once
// The download window of the menu room: shown when the player taps the door of a chapter
// whose pack is missing. It first shows "checking" (the status label) while the pack's size
// is asked; with no answer within 3 s it shows "no connection" instead. Once the size is
// known, the download button reads its own text followed by the size (" 85 MB"). Pressing it
// hides the close button and shows the bar rising; when the pack is in, the window hides and
// the player taps the door again. On an error the no-connection label and the close button
// show. Close hides the window and sends the camera back to the room's initial part. When the
// pack service waits for Wi-Fi, the window asks for mobile data; refused, the download button
// shows again and asks once more when pressed.
//
// One per menu scene: AssetPackInfoController::instance() (null in other scenes). The
// controller may sit on the window object itself (it hides itself when it wakes) or beside it
// with `window` naming the panel. Its buttons call "StartDownload" and "onCloseDown" by name.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"
#include "game/frontend/asset_pack_info_status.h"

namespace eng {
class UiText;
}  // namespace eng
class GameAssetPack;
class ProgressBar;

class AssetPackInfoController : public eng::Component, public SceneSingleton<AssetPackInfoController> {
  VEL_TYPE(AssetPackInfoController)
  VEL_INVOKABLE(AssetPackInfoController)

 public:
  // The no-connection label shows this long after a connection check starts without an answer.
  static constexpr float kConnectionWait = 3.0f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> window;  // the panel shown and hidden (default: this object)
  eng::Ref<eng::UiText> assetPackBaseInfoLabel;
  eng::Ref<eng::UiText> assetPackNetLabel;       // no connection
  eng::Ref<eng::UiText> assetPackStatusLabel;    // checking
  eng::Ref<eng::UiText> assetPackDownloadLabel;  // the download button's text, then the size
  eng::Ref<eng::SceneObject> assetPackDownloadButton;
  eng::Ref<eng::SceneObject> closeButton;
  eng::Ref<ProgressBar> assetPackProgressBar;

  // ---- state ----
  eng::Ref<GameAssetPack> gameAssetPack;  // the manager, taken when the window shows
  AssetPackInfoStatus infoStatus = AssetPackInfoStatus::PACKSTATUS_PENDING;
  bool waitingOnPermissionResult = false;
  bool isRun = false;  // per-frame UpdateUI on
  bool isClickDown = false;
  bool needCheckConn = true;
  bool isConn = false;

  AssetPackInfoController() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  // Becomes the scene's window and hides it.
  void awake() override;
  void update() override;

  // Opens the window in its checking view for the manager's pack of interest.
  void showUIInfo();
  // The download button.
  void StartDownload();
  // The close button.
  void onCloseDown();
  // The error view: close button and no-connection label; per-frame updating stops.
  void SetupErrorUI();
  // Starts the connection check once until re-armed: "checking" now, "no connection" after
  // kConnectionWait without an answer.
  void checkNetConn();
  void checkHasConnect();
  void UpdateUI();
  void SetupDownloadUI();
  void SetReady();

  // The download label's text without the size (what the scene or the language gave it).
  const std::string& downloadBaseText() const { return downloadBase_; }
  // " {0:0.#} MB" of a size in bytes: " 85 MB", " 85.5 MB".
  static std::string sizeText(std::int64_t bytes);

 private:
  GameAssetPack* manager();
  eng::SceneObject* panel() const;
  void setStatus(AssetPackInfoStatus s);
  // The checking view answered: the download button with the size.
  void pendingUpdate();
  void downloadingUpdate();
  void rearmConnectionCheck();
  void showDownloadLabelSize(std::int64_t bytes);

  std::string downloadBase_;   // the label's own text
  std::string downloadShown_;  // what the window last wrote into it
  bool downloadBaseTaken_ = false;
};

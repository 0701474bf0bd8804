#pragma once
// The chapter controller of one scene (a chapter, or the menu room).
//
// It owns the chapter's ordered step list: restores the saved steps at chapter start
// (doSaveStep, called by the room manager) and saves each step the moment it is done
// (saveOneStep, called by the action items). It keeps the clickable gate that blocks the
// interface buttons while a window or an animation is open, opens the pop-up windows, and
// runs the hint button: which hint to show, the tap marker that points at the target, and
// the cool-down display (the cool-down itself lives in the persistent KestManager so that it
// survives scene changes).
//
// Windows are made from scene templates (the *_PF fields name them) under popUICont the
// first time they are needed and reused afterwards. Their buttons call the operations below
// by name (onClick records in the scene), so every operation a button may call is invokable.
//
// The gate: closed by every modal window (and by animation helpers), opened by the end of
// every camera move, by BaseActionItem::setCanClick, and when the last open window closes.
// The hint, options and menu buttons are ignored while it is closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

namespace eng {
class UiImage;
}
class BaseActionItem;

class GameManager : public eng::Component, public SceneSingleton<GameManager> {
  VEL_TYPE(GameManager)
  VEL_INVOKABLE(GameManager)

 public:
  // Delays of the named calls.
  static constexpr float kStartGameDelay = 0.25f;
  static constexpr float kMoreGamesDelay = 0.1f;
  // From the restore of a chapter whose end was cut short to that end running again.
  static constexpr float kEndAgainDelay = 0.5f;
  // Scene of the menu room.
  static constexpr const char* kMenuScene = "SelectScene";
  // The interface text that tells the player progress cannot be saved, the template of its
  // strip and the strip's drawing order (over every window).
  static constexpr const char* kSaveNoticeKey = "save_not_kept";
  static constexpr const char* kSaveNoticeTemplate = "SaveNotice";
  static constexpr int kSaveNoticeOrder = 1000;

  // ---- scene fields ----
  // The chapter's steps in order; position = the item's saveIndex.
  std::vector<eng::Ref<BaseActionItem>> allStepArr;
  // A chapter scene (false in the menu room).
  bool isGame = true;
  // Debug mode: any tool is accepted by any use-target (forced off at start).
  bool isDebug = false;
  // Parent of every pop-up window.
  eng::Ref<eng::SceneObject> popUICont;
  // Window templates, by template name.
  std::string options_PF = "OptionsPanel";       // the options panel
  std::string reset_PF = "ResetWin";             // the reset window
  std::string moregames_PF = "MoreGamesPanel";   // the cross-promotion panel
  std::string languageSelect_PF = "LanguageSelect";  // the language list
  std::string passGame_PF = "PassGameWin";       // the offer to pass (skip) a puzzle
  std::string optionWin_PF = "OptionWin";        // the in-chapter options window
  // Full-screen blocker shown behind modal windows.
  eng::Ref<eng::SceneObject> hideImg;
  // The back button of the pop-up close-ups (hidden at start).
  eng::Ref<eng::SceneObject> backBtn;
  // Label on the hint button (the tutorial points the tap marker at it).
  eng::Ref<eng::SceneObject> tipNumTxt;
  // The hint button, and what is shown instead of it during the cool-down, with its fill.
  eng::Ref<eng::SceneObject> hintBtn;
  eng::Ref<eng::SceneObject> cding;
  eng::Ref<eng::UiImage> cdImg;
  // The tap marker's container and template.
  eng::Ref<eng::SceneObject> clickCont;
  std::string clickObj_PF = "ClickObj";

  // ---- state ----
  // Window instances (none until first shown).
  eng::Ref<eng::SceneObject> options, reset, moreGames, languageSelect, passGame, optionsWin;
  eng::Ref<eng::SceneObject> clickObj;
  // The strip along the bottom of the screen saying that progress cannot be saved (none
  // until it is needed).
  eng::Ref<eng::SceneObject> saveNotice;
  // The item the last hint chose, and the chapter's first unfinished step.
  eng::Ref<BaseActionItem> curHintAction;
  eng::Ref<BaseActionItem> curStepItem;
  // A scene hint marker shown by an action item.
  eng::Ref<eng::SceneObject> tempTipObj;
  // The clickable gate of the interface buttons.
  bool allCanClick = true;
  // A tap marker or hint marker is showing.
  bool needRemoveTip = false;
  // Cleared by each hint request.
  bool needUseTip = false;
  // The back control may be used (the camera's goBack).
  bool canBack = true;

  // Promotion hooks, filled by the cross-promotion service when it runs: whether its data
  // is ready and whether the online client has a connection. Empty: the panel counts as
  // ready and connected, so the button shows it.
  static inline std::function<bool()> promotionReady;
  static inline std::function<bool()> promotionConnected;

  static GameManager* GetInstance() { return instance(); }

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  // The delayed start: the tap marker is made, and the menu room prepares the promotion.
  void StartGame();

  // ---- steps ----
  // Restores the saved finished steps in step-list order (called by the room manager once
  // the progress is loaded) and builds the item bar. When every step is saved but the
  // chapter is not recorded, and the last step's room part is the one that ends the chapter
  // (BaseRoomPart::endsChapter), the game stopped between that step and the chapter's end:
  // the last step is left out and its reaction runs live kEndAgainDelay later (runEndAgain),
  // so the player sees the end, which records the chapter.
  void doSaveStep();
  void runEndAgain();
  // Saves one finished step at once.
  void saveOneStep(int saveStepIndex);

  // ---- the gate ----
  void setAllCanClick() { allCanClick = true; }
  void setAllCanNotClick() { allCanClick = false; }
  // The back control of the room tree: up one level, or closes an open close-up (the
  // camera's goBack); only while the gate is open.
  void onBackBtn();
  void showBackBtn();
  void hideBackBtn();

  // ---- windows ----
  // The in-chapter options window (the device's back key too); only while the gate is open.
  void onShowOptionsWin();
  // The options panel (from the in-chapter window, or the menu room's button).
  void showOptionsWin();
  // The reset window; the gate stays closed until it closes.
  void showResetWin();
  // The language list, in front of the other windows.
  void ShowLang();
  // Back to the in-chapter options window from a window opened over it (the options panel,
  // the reset window), which has hidden itself: the gate stays closed while it shows.
  void backToOptionsWin();
  // Opens the gate and hides the blocker.
  void backFromUIWin();
  // The offer to pass the puzzle of the last hint.
  void ShowPassGame();
  void onPassCancel();
  // Accepts the offer: the puzzle shows its own solution, and the cool-down starts. Nothing
  // happens for an item that is already finished (or gone).
  void onPassOk();
  // The cross-promotion panel, 0.1 s after the button.
  void onMoreGamesBtn();
  void MoreBtnClick() { onMyMoreGames(true); }
  void onMyMoreGames(bool needSnd);
  // Close buttons of the windows: each hides its window; the last one closed opens the gate.
  void closeOptionsWin();
  void closeOptions();
  void closeResetWin();
  void closeMoreGames();
  void closeLanguageSelect();
  // A window is showing (any of the six).
  bool anyWindowShown() const;

  // ---- scenes and the application ----
  // Back to the menu room; only while the gate is open.
  void onMainMenuClick();
  // Back to the menu room (the chapters' endings).
  void restartGame();
  // Forgets the running chapter's progress and loads its scene again.
  void rePlayCurLvl();
  void onRateOk();
  void doCloseAPP();

  // ---- hints ----
  // The hint button; only while the gate is open and no cool-down runs.
  void onHint();
  // Chooses and shows the hint for where the player stands.
  void checkShowTip();
  void RemoveTips();
  void setTipObj(eng::SceneObject* obj);
  // The tap marker over a world position, as seen by the touch dispatch's camera.
  void tipForClick(const eng::Vec3& worldPosition);
  // The tap marker on the slot of a held tool; false (nothing shown) when no slot holds it.
  bool tipForShowTool(int toolId);
  void tipForBackBtn();
  void tipForHintBtn();
  // The tap marker at a screen point.
  void showClickObjAt(const eng::Vec2& screenPosition);
  // End of the cool-down: the indicator hidden, the hint button shown.
  void resetHintBtn();
  // Start of the cool-down: the hint button hidden, the indicator shown.
  void showCoolDown();
  // The cool-down indicator's fill (1 just started, 0 over).
  void setCdFill(float fill);
  // The cool-down length, seconds.
  void setTipCD(int seconds);

  // ---- saving ----
  // Shows the strip that says progress cannot be saved (once per scene). Called when the
  // scene starts on a store that cannot keep changes, and when writes start failing.
  void showSaveNotice();

 private:
  // Shows the hint for an action: the pass offer for a puzzle, else its own hint and the
  // cool-down.
  void showHintFor(BaseActionItem* a);
  // The unfinished step that gives tool `toolId` (a GetItem), or null.
  BaseActionItem* stepGivingTool(int toolId) const;
  // Moves one level toward `step`'s room part from `current`: true when it moved.
  bool walkToward(BaseActionItem* step, const std::vector<int>& current);
  // The window instance `slot`, made from `templateName` under popUICont the first time,
  // then shown (and its "show" operation run, when its root has one); null (logged) when it
  // cannot be made.
  eng::SceneObject* showWindow(eng::Ref<eng::SceneObject>& slot, const std::string& templateName,
                               const char* what);
  void hideWindow(eng::Ref<eng::SceneObject>& slot);
  // Leaves the in-chapter options window for another window (made as showWindow makes it);
  // when that cannot be shown and nothing else is, the game is given back its input.
  void switchFromOptionsWin(eng::Ref<eng::SceneObject>& slot, const std::string& templateName, const char* what);
  // Hides a window and opens the gate when no other window is left showing.
  void closeWindow(eng::Ref<eng::SceneObject>& slot);
  eng::SceneObject* ensureClickObj();
  // Changes to a scene by name: the menu room through the fade's FadeToMainMenu, another
  // scene (the running chapter again) through its FadeToScene; at once when the scene has no
  // fade. False (logged, the scene stays) when there is no such scene.
  bool changeScene(const std::string& name, const char* why);
  void playClick() const;
  bool clickTemplateLogged_ = false;
  bool endAgainPending_ = false;
};

/*
 * Runs one scene's play: it restores saved steps, follows the current one, gives hints, opens
 * windows and changes scenes. Positions in allStepArr match those in the saved finishStepArr, and
 * curStepItem is derived from the two, so doSaveStep() has to run before a hint can head for a
 * step. An open window shuts the click gate that the hint, back and menu buttons test, and closing
 * the last window opens it again. A hint runs from onHint() through checkShowTip() and ends in a
 * step's own tip, a tap marker or a camera move.
 */
#include "game/core/game_manager.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/core/save_local_data.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/inventory.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

// The operations that can be run by name. StartGame, MoreBtnClick and runEndAgain are also started
// from this code through invoke() with their names as strings, so a rename has to change the
// method, this table and the string together.
VEL_INVOKES(GameManager, eng::Component,
            VEL_CALL(StartGame) VEL_CALL(onHint) VEL_CALL(onBackBtn) VEL_CALL(RemoveTips) VEL_CALL(onShowOptionsWin)
                VEL_CALL(showOptionsWin) VEL_CALL(backToOptionsWin) VEL_CALL(showResetWin) VEL_CALL(ShowLang) VEL_CALL(backFromUIWin)
                    VEL_CALL(ShowPassGame) VEL_CALL(onPassCancel) VEL_CALL(onPassOk) VEL_CALL(onMoreGamesBtn)
                        VEL_CALL(MoreBtnClick) VEL_CALL(closeOptionsWin) VEL_CALL(closeOptions)
                            VEL_CALL(closeResetWin) VEL_CALL(closeMoreGames) VEL_CALL(closeLanguageSelect)
                                VEL_CALL(onMainMenuClick) VEL_CALL(restartGame) VEL_CALL(rePlayCurLvl)
                                    VEL_CALL(onRateOk) VEL_CALL(doCloseAPP) VEL_CALL(tipForBackBtn)
                                        VEL_CALL(tipForHintBtn) VEL_CALL(resetHintBtn) VEL_CALL(runEndAgain))

namespace {
// An unset reference is passed over, so callers can hand in optional scene fields without testing
// them.
void setShown(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
bool isShown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
// R is a proper prefix of S.
bool properPrefix(const std::vector<int>& r, const std::vector<int>& s) {
  // Equal paths don't count: {1} is a proper prefix of {1, 3}, but not of {1}. The size test comes
  // first because std::equal is given no end for s and would read past a shorter one.
  return r.size() < s.size() && std::equal(r.begin(), r.end(), s.begin());
}
}  // namespace

void GameManager::fields(eng::FieldVisitor& v) {
  v.field("allStepArr", allStepArr);
  v.field("isGame", isGame);
  v.field("isDebug", isDebug);
  v.field("popUICont", popUICont);
  v.field("options_PF", options_PF);
  v.field("reset_PF", reset_PF);
  v.field("moregames_PF", moregames_PF);
  v.field("languageSelect_PF", languageSelect_PF);
  v.field("passGame_PF", passGame_PF);
  v.field("optionWin_PF", optionWin_PF);
  v.field("hideImg", hideImg);
  v.field("backBtn", backBtn);
  v.field("tipNumTxt", tipNumTxt);
  v.field("hintBtn", hintBtn);
  v.field("cding", cding);
  v.field("cdImg", cdImg);
  v.field("clickCont", clickCont);
  v.field("clickObj_PF", clickObj_PF);
  v.field("canBack", canBack);
}

// ---- start ----

void GameManager::awake() {
  // Registered first, because the save callback set further down finds this object through
  // instance().
  setInstance(this);
  // The run's start-up (once per run): the game state is loaded, or written on a first run.
  if (KestManager* km = KestManager::Instance()) km->init();
  hideBackBtn();
  setShown(hideImg.get(), false);
  // The player is told when progress cannot be kept: from the start (a read-only save), or
  // from the first write that fails (a full disk).
  SaveLocalData::setOnCannotKeep([] {
    // The manager is looked up when the callback fires. Capturing this instead would leave a
    // dangling pointer if a write failed after the scene had gone.
    if (GameManager* gm = GameManager::instance()) gm->showSaveNotice();
  });
  if (!SaveLocalData::canKeepChanges()) showSaveNotice();
}

void GameManager::showSaveNotice() {
  // Both the check in awake() and every failed write can lead here, and only one strip may be
  // shown. If the template was missing, saveNotice is still empty and the next call tries again.
  if (saveNotice) return;
  warning("Progress cannot be saved: the notice \"", kSaveNoticeKey, "\" is shown");
  // A strip along the bottom edge, between the back button and the item bar, on a canvas of
  // its own over every window (the scene's "SaveNotice" template, shared/interface.json).
  eng::SceneObject* root = world().instantiate(kSaveNoticeTemplate);
  if (!root) {
    error(object()->name(), " GameManager: no template \"", kSaveNoticeTemplate,
          "\" in this scene; the player is not shown that progress cannot be saved");
    return;
  }
  if (eng::Canvas* canvas = root->getComponent<eng::Canvas>()) canvas->sortingOrder = kSaveNoticeOrder;
  saveNotice = root;
}

void GameManager::start() {
  isDebug = false;
  KestManager* km = KestManager::Instance();
  // Without a KestManager there is no cool-down to wait for, so the hint counts as free.
  const bool free = !km || km->canShowTipByCD;
  warning("KestManager.instance.canShowTipByCD:::", free);
  if (free) {
    resetHintBtn();
    setCdFill(0);
  } else {
    // A cool-down started in an earlier scene goes on where it is.
    showCoolDown();
    setCdFill(km->curFill);
  }
  invoke("StartGame", kStartGameDelay);
}

void GameManager::StartGame() {
  if (KestManager* km = KestManager::Instance()) km->isInGame = isGame;
  // Makes the tap marker ahead of the first hint and keeps it hidden.
  if (eng::SceneObject* marker = ensureClickObj()) marker->setActive(false);
  if (!isGame) {
    // The promotion panel is prepared only outside play, and needShowOpenLvl holds it back.
    // Passing false makes it without a click sound and without shutting the click gate.
    KestData* data = KestData::Instance();
    if (!data || !data->needShowOpenLvl) onMyMoreGames(false);
  }
}

// ---- steps ----

void GameManager::doSaveStep() {
  // Restoring goes in passes: number all steps, finish the saved ones, then pick the current step.
  // The order matters because finishing a step may run code that relies on the saveIndex of
  // another.
  KestData* data = KestData::Instance();
  if (!data) {
    error("doSaveStep: no game state; nothing restored");
    return;
  }
  // Copied, so the loops below read one fixed array even if restoring a step changes
  // finishStepArr.
  const std::vector<int> saved = data->finishStepArr;
  if (saved.size() != allStepArr.size())
    warning("doSaveStep: the saved step array has ", saved.size(), " entries for ", allStepArr.size(), " steps");
  // Every step knows its place before any step is restored.
  for (std::size_t i = 0; i < allStepArr.size(); ++i) {
    if (BaseActionItem* item = allStepArr[i].get())
      item->saveIndex = static_cast<int>(i);
    else
      error("doSaveStep: allStepArr[", i, "] is empty");
  }
  // Every step saved while the chapter is not recorded, and the last step is the one that
  // ends the chapter: the game was stopped between that step and the end it starts. The last
  // step is not restored silently; its reaction runs live again a moment after the restore,
  // so that the chapter ends (and is recorded) once. (A chapter without an end of its own,
  // such as the workshop, just shows its finished state.)
  const BaseActionItem* last = allStepArr.empty() ? nullptr : allStepArr.back().get();
  // The equal lengths matter: with a save made for a different number of steps, its last entry
  // needn't belong to this last step, so the end is not run again.
  const bool endAgain = last && last->roomPart && last->roomPart->endsChapter() &&
                        saved.size() == allStepArr.size() && data->endUnrecorded();
  // Stops at the shorter array: a save of 5 entries for 7 steps restores at most the first 5 and
  // leaves the other two open.
  for (std::size_t i = 0; i < saved.size() && i < allStepArr.size(); ++i) {
    BaseActionItem* item = allStepArr[i].get();
    if (!item || saved[i] != 1) continue;
    if (endAgain && i + 1 == allStepArr.size()) continue;
    item->finishStep(false);
    item->doSaveFinish();
  }
  // A scene without steps has no current step to find, so the item bar is hidden and the rest is
  // skipped.
  if (allStepArr.empty()) {
    if (Inventory* bar = Inventory::instance()) bar->object()->setActive(false);
    return;
  }
  // When the end runs again this value is replaced by the last index, for example 11 for 12 steps.
  // Otherwise -1 is logged and step 0 becomes the current one.
  int s = data->getCurStep();
  warning("KestData.instance.getCurStep>>", s);
  if (endAgain) {
    warning("doSaveStep: every step of chapter ", data->curLevel,
            " is saved but the chapter is not recorded; its end runs again");
    s = static_cast<int>(allStepArr.size()) - 1;
    // Nothing is left to do but the end: the player waits for it.
    setAllCanNotClick();
    world().input().setOff();
    // Arms runEndAgain(). The operation can also be called by name, and without this flag such a
    // call would set off the chapter's end at the wrong time.
    endAgainPending_ = true;
    invoke("runEndAgain", kEndAgainDelay);
  } else if (s == -1) {
    error("save step error");
    s = 0;
  }
  if (s >= 0 && static_cast<std::size_t>(s) < allStepArr.size())
    curStepItem = allStepArr[static_cast<std::size_t>(s)];
  else
    error("doSaveStep: the current step ", s, " is outside the step list");
  if (Inventory* bar = Inventory::instance()) bar->initInventory();
}

void GameManager::runEndAgain() {
  if (!endAgainPending_) return;
  endAgainPending_ = false;
  BaseActionItem* last = allStepArr.empty() ? nullptr : allStepArr.back().get();
  KestData* data = KestData::Instance();
  // Recorded meanwhile (or left): nothing to run.
  if (!last || last->hasFinish || !data || !data->endUnrecorded()) return;
  info("runEndAgain: ", last->object()->name(), " reacts again");
  // As after the player's own last step: input on and the gate open until the end takes them.
  setAllCanClick();
  world().input().setOn();
  last->reactAgainLive();
}

void GameManager::saveOneStep(int saveStepIndex) {
  // Tips on screen belong to the step that has just been done, so they go before the next step is
  // chosen.
  RemoveTips();
  KestData* data = KestData::Instance();
  if (!data) {
    error("saveOneStep: no game state; step ", saveStepIndex, " not saved");
    return;
  }
  data->saveFinishStep(saveStepIndex);
  // Used for the log line only: {1, 1, 0} is written as "1_1_0".
  std::string joined;
  for (std::size_t i = 0; i < data->finishStepArr.size(); ++i) {
    if (i) joined += '_';
    joined += std::to_string(data->finishStepArr[i]);
  }
  info("saveOneStep：", joined);
  const int s = data->getCurStep();
  // Once no open step is left, getCurStep() gives no index inside the list and curStepItem stays
  // where it was.
  if (s >= 0 && static_cast<std::size_t>(s) < allStepArr.size()) curStepItem = allStepArr[static_cast<std::size_t>(s)];
}

void GameManager::onBackBtn() {
  if (!allCanClick) return;
  playClick();
  if (KestCamerManager* rig = KestCamerManager::instance())
    rig->goBack();
  else
    warning(object()->name(), " onBackBtn: no camera rig in this scene; nothing to go back with");
}

void GameManager::showBackBtn() { setShown(backBtn.get(), true); }
void GameManager::hideBackBtn() { setShown(backBtn.get(), false); }

// ---- windows ----

eng::SceneObject* GameManager::showWindow(eng::Ref<eng::SceneObject>& slot, const std::string& templateName,
                                          const char* what) {
  // A window is made on first use, kept in its slot and from then on only shown and hidden. After
  // a failure the slot stays empty, so a later call tries again, and the null result tells the
  // caller not to shut the click gate.
  if (!slot) {
    if (!popUICont) {
      error(object()->name(), " GameManager: popUICont is not set; the ", what, " cannot be shown");
      return nullptr;
    }
    eng::SceneObject* made = world().instantiate(templateName, popUICont.get());
    if (!made) {
      error(object()->name(), " GameManager: no window template \"", templateName, "\" for the ", what);
      return nullptr;
    }
    slot = made;
  }
  slot->setActive(true);
  // A window with its own behaviour (check marks, a fade) sets itself up each time it shows.
  if (eng::Component* c = slot->componentWithOperation("show")) c->invokeNow("show");
  return slot.get();
}

void GameManager::hideWindow(eng::Ref<eng::SceneObject>& slot) { setShown(slot.get(), false); }

bool GameManager::anyWindowShown() const {
  // Each window that shuts the click gate has to be listed here. If one were left out, closing
  // another window would open the gate while that one is still up.
  return isShown(options) || isShown(reset) || isShown(moreGames) || isShown(languageSelect) || isShown(passGame) ||
         isShown(optionsWin);
}

void GameManager::closeWindow(eng::Ref<eng::SceneObject>& slot) {
  // Hidden before the count, or the window being closed would count as shown and the gate would
  // stay shut. With the language list open over the options panel, closing the list leaves the
  // panel shown, so the buttons stay blocked until the panel closes too.
  hideWindow(slot);
  playClick();
  if (!anyWindowShown()) backFromUIWin();
}

void GameManager::onShowOptionsWin() {
  if (!allCanClick) return;
  playClick();
  // The gate is shut only once the window is really up. Otherwise a missing template would leave
  // the buttons blocked with no window to close.
  if (!showWindow(optionsWin, optionWin_PF, "in-chapter options window")) return;
  setAllCanNotClick();
}

void GameManager::backToOptionsWin() {
  // The click gate isn't tested here, unlike in onShowOptionsWin(), because this has to work while
  // another window holds it shut.
  playClick();
  if (!showWindow(optionsWin, optionWin_PF, "in-chapter options window")) {
    if (!anyWindowShown()) backFromUIWin();
    return;
  }
  setAllCanNotClick();
}

void GameManager::switchFromOptionsWin(eng::Ref<eng::SceneObject>& slot, const std::string& templateName,
                                       const char* what) {
  playClick();
  // The options window goes before its replacement is known to work. If that fails and nothing
  // else is shown, backFromUIWin() gives the buttons back.
  hideWindow(optionsWin);
  if (!showWindow(slot, templateName, what)) {
    if (!anyWindowShown()) backFromUIWin();
    return;
  }
  // The hint and menu buttons stay blocked until the new window closes.
  setAllCanNotClick();
}

void GameManager::showOptionsWin() { switchFromOptionsWin(options, options_PF, "options panel"); }

void GameManager::showResetWin() { switchFromOptionsWin(reset, reset_PF, "reset window"); }

void GameManager::ShowLang() {
  eng::SceneObject* w = showWindow(languageSelect, languageSelect_PF, "language list");
  if (!w) return;
  // The window it was opened from stays up beneath it, so the list has to be last among its
  // siblings to be drawn on top.
  w->setAsLastSibling();
  setAllCanNotClick();
}

void GameManager::backFromUIWin() {
  setAllCanClick();
  setShown(hideImg.get(), false);
}

void GameManager::ShowPassGame() {
  if (!showWindow(passGame, passGame_PF, "pass-puzzle window")) return;
  setAllCanNotClick();
  // Only this window turns hideImg on. Both onPassCancel() and backFromUIWin() turn it off, so it
  // goes away by either route.
  setShown(hideImg.get(), true);
}

void GameManager::onPassCancel() {
  setAllCanClick();
  hideWindow(passGame);
  setShown(hideImg.get(), false);
  playClick();
}

void GameManager::onPassOk() {
  // Closing the window opens the click gate, and it is shut again further down only when there is
  // a tip to show. The early return therefore leaves the player free to go on.
  onPassCancel();
  BaseActionItem* a = curHintAction.get();
  if (!a || a->hasFinish) {
    warning("onPassOk: the puzzle of the hint is ", a ? "already finished" : "gone", "; nothing to show");
    return;
  }
  setAllCanNotClick();
  a->showTip();
  // The cool-down starts here and not when the window opens, so cancelling the window costs the
  // player no waiting time.
  if (KestManager* km = KestManager::Instance()) km->showCDTip();
}

void GameManager::onMoreGamesBtn() { invoke("MoreBtnClick", kMoreGamesDelay); }

void GameManager::onMyMoreGames(bool needSnd) {
  // An unset promotionReady counts as ready, and an unset promotionConnected further down counts
  // as connected.
  const bool ready = !promotionReady || promotionReady();
  info("xxxx::", ready);
  if (!ready) return;
  if (!needSnd) {
    // The panel is made once and decides itself whether to come up; the placeholder panel
    // never does, so it stays hidden.
    if (!moreGames && showWindow(moreGames, moregames_PF, "cross-promotion panel")) hideWindow(moreGames);
    return;
  }
  // Asked only when the player wants the panel; making it quietly in advance has already returned
  // above.
  if (promotionConnected && !promotionConnected()) return;
  playClick();
  if (showWindow(moreGames, moregames_PF, "cross-promotion panel")) setAllCanNotClick();
}

void GameManager::closeOptionsWin() { closeWindow(optionsWin); }
void GameManager::closeOptions() { closeWindow(options); }
void GameManager::closeResetWin() { closeWindow(reset); }
void GameManager::closeMoreGames() { closeWindow(moreGames); }
void GameManager::closeLanguageSelect() { closeWindow(languageSelect); }

// ---- scenes and the application ----

bool GameManager::changeScene(const std::string& name, const char* why) {
  // Checked before any fade starts, so an unknown name leaves the player in a working scene. The
  // result is true once a change has been started.
  if (!world().hasScene(name)) {
    error(why, ": no scene \"", name, "\"; staying in this one");
    return false;
  }
  // Through the fade and the loading scene when the scene has its fade.
  if (LevelChanger* changer = LevelChanger::instance()) {
    // FadeToScene() is given no name. rePlayCurLvl() therefore sets Load::SceneName before it
    // comes here, and a new caller with a chapter name has to do the same.
    if (name == kMenuScene)
      changer->FadeToMainMenu();
    else
      changer->FadeToScene();
    return true;
  }
  warning(why, ": this scene has no LevelChanger; changing to \"", name, "\" at once");
  if (!world().loadScene(name)) {
    error(why, ": the scene \"", name, "\" could not be loaded; staying in this one");
    return false;
  }
  return true;
}

void GameManager::onMainMenuClick() {
  if (!allCanClick) return;
  playClick();
  changeScene(kMenuScene, "onMainMenuClick");
}

// Doesn't test the click gate, so it also works from inside a window that holds the gate shut.
void GameManager::restartGame() { changeScene(kMenuScene, "restartGame"); }

void GameManager::rePlayCurLvl() {
  const std::string scene = world().sceneName();
  // The progress is forgotten only when the chapter can really start again.
  if (!world().hasScene(scene)) {
    error("rePlayCurLvl: no scene \"", scene, "\"; the chapter's progress is kept");
    return;
  }
  if (KestData* data = KestData::Instance()) data->deleteOneLevelData();
  if (GameHooks::reStartPlay) GameHooks::reStartPlay();
  // The loader starts the chapter it loaded last; a chapter started directly (a developer's
  // --scene) is one of the base game's.
  if (Load::SceneName != scene) {
    Load::SceneName = scene;
    Load::packIndex = 0;
  }
  changeScene(scene, "rePlayCurLvl");
}

void GameManager::onRateOk() {
  info("test crash!!");
  if (KestData* data = KestData::Instance()) data->gotoRateUs();
}

void GameManager::doCloseAPP() { world().platform().requestQuit(); }

void GameManager::playClick() const {
  // Calling an empty std::function throws, so the hook is tested first; without audio the click is
  // just silent.
  if (GameHooks::playClick) GameHooks::playClick();
}

// ---- hints ----

void GameManager::onHint() {
  if (!allCanClick) return;
  // A tap during the cool-down returns before RemoveTips(), so a tip already on screen stays.
  if (KestManager* km = KestManager::Instance(); km && !km->canShowTipByCD) {
    info("onHint: the hint is cooling down");
    return;
  }
  // Old tips have to go before the search. Called after it, RemoveTips() would hide the marker
  // that checkShowTip() has just placed.
  RemoveTips();
  needUseTip = false;
  checkShowTip();
  playClick();
}

void GameManager::checkShowTip() {
  // Tries the current part's own action first, then a held tool or a move toward the next step,
  // and last a step back. One call does at most one of these, so a distant step can take several
  // hints to reach. Only a tip shown by an action starts the cool-down; markers and camera moves
  // don't.
  KestRoomManager* rm = KestRoomManager::instance();
  BaseRoomPart* p = rm ? rm->curRoom.get() : nullptr;
  if (!p) {
    warning("checkShowTip: no current room part; no hint");
    return;
  }
  if (BaseActionItem* a = p->curAction.get(); a && a->canShowTip()) {
    info("mainRoom.curAction.showTip>>>>>", a->object()->name());
    showHintFor(a);
    return;
  }
  // A pop-up part skips the search for the next step, and the hint leads back out of it.
  if (!p->isPop) {
    curHintAction = curStepItem;
    BaseActionItem* target = curStepItem.get();
    if (!target) return;
    // A step inside a tool's close-up: point at the tool when it is held, else head for the
    // step that gives it. Bounded, in case close-up steps hand out each other's tools.
    for (std::size_t guard = 0; target->needPopByToolId >= 0; ++guard) {
      // A negative id ends the loop. Say the step needs tool 4, which isn't held: the step that
      // gives tool 4 becomes the target. If that one needs tool 2 and the bar holds it, the marker
      // goes on tool 2.
      const int tool = target->needPopByToolId;
      if (tipForShowTool(tool)) return;
      BaseActionItem* giver = stepGivingTool(tool);
      // A chain without repeats can't have more links than there are steps, so a guard above the
      // step count means the steps are going round in a circle.
      if (!giver || guard > allStepArr.size()) {
        warning("checkShowTip: tool ", tool, " for ", target->object()->name(),
                " is not held and no unfinished step gives it; no hint");
        return;
      }
      target = giver;
    }
    // Fails when the target doesn't lie below the current part. From {1, 2} a step at {1, 3} can't
    // be walked to, so the camera goes back; once the current part is {1}, a later hint can enter
    // 3.
    if (walkToward(target, p->idPath)) return;
    if (target->idPath == p->idPath) return;  // the step is here, nothing to show yet
  }
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->goBack();
}

bool GameManager::walkToward(BaseActionItem* step, const std::vector<int>& current) {
  const std::vector<int>& s = step->idPath;
  if (!properPrefix(current, s)) return false;
  // Goes down one level only: from {1} toward {1, 3, 2} it enters s[1], which is 3. The prefix
  // test has made sure that this index exists.
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->gotoRoomOn(s[current.size()]);
  return true;
}

BaseActionItem* GameManager::stepGivingTool(int toolId) const {
  for (const auto& ref : allStepArr) {
    // The cast gives null for empty entries and for steps of other kinds, which are passed over.
    // If several unfinished steps give the same tool, the first in step order is taken.
    auto* give = dynamic_cast<GetItem*>(ref.get());
    if (give && !give->hasFinish && give->itemIncex == toolId) return give;
  }
  return nullptr;
}

void GameManager::showHintFor(BaseActionItem* a) {
  // Kept for onPassOk(), which runs in a later call. A step with gameType set opens the
  // pass-puzzle window first, and its tip and cool-down wait for the player's answer there.
  curHintAction = a;
  if (a->gameType) {
    ShowPassGame();
    return;
  }
  a->showTip();
  if (KestManager* km = KestManager::Instance()) km->showCDTip();
}

eng::SceneObject* GameManager::ensureClickObj() {
  // One marker is made and used again for all hints. The logged flag is shared by both failures
  // below, so a scene without a marker logs one error and not one per hint.
  if (clickObj) return clickObj.get();
  if (!clickCont) {
    if (!clickTemplateLogged_) error(object()->name(), " GameManager: clickCont is not set; no tap marker");
    clickTemplateLogged_ = true;
    return nullptr;
  }
  eng::SceneObject* made = world().instantiate(clickObj_PF, clickCont.get());
  if (!made) {
    if (!clickTemplateLogged_) error(object()->name(), " GameManager: no tap-marker template \"", clickObj_PF, "\"");
    clickTemplateLogged_ = true;
    return nullptr;
  }
  made->setActive(false);
  clickObj = made;
  return made;
}

void GameManager::showClickObjAt(const eng::Vec2& screenPosition) {
  eng::SceneObject* marker = ensureClickObj();
  if (!marker) return;
  marker->setActive(true);
  if (eng::UiRect* r = marker->getComponent<eng::UiRect>())
    r->setScreenPosition(screenPosition);
  else
    warning("tap marker ", marker->name(), " has no UiRect; it stays where it is");
  // RemoveTips() returns at once while this is false, so without it the marker would stay on
  // screen.
  needRemoveTip = true;
}

void GameManager::tipForClick(const eng::Vec3& worldPosition) {
  eng::Camera* cam = KestTouchManager::touchCamera(world());
  if (!cam) {
    warning("tipForClick: no camera; no tap marker");
    return;
  }
  // Projected with the camera that KestTouchManager uses for touches, so that the marker and the
  // player's tap agree on the place. Only x and y are used.
  const eng::Vec3 p = cam->worldToScreenPoint(worldPosition, world().platform().screenSize());
  showClickObjAt(eng::Vec2(p.x, p.y));
}

bool GameManager::tipForShowTool(int toolId) {
  Inventory* bar = Inventory::instance();
  // A missing bar and a tool that isn't in it both give no position. The false result then sends
  // checkShowTip() on to the step that gives the tool.
  const std::optional<eng::Vec2> at = bar ? bar->centerItemById(toolId) : std::nullopt;
  if (!at) return false;
  showClickObjAt(*at);
  return true;
}

void GameManager::tipForBackBtn() {
  eng::UiRect* r = backBtn ? backBtn->getComponent<eng::UiRect>() : nullptr;
  if (!r) {
    warning("tipForBackBtn: the back button has no UiRect; no tap marker");
    return;
  }
  showClickObjAt(r->screenRect().center());
}

void GameManager::tipForHintBtn() {
  // The hint number is the preferred anchor; the button itself is used only when that field isn't
  // set.
  eng::SceneObject* at = tipNumTxt ? tipNumTxt.get() : hintBtn.get();
  eng::UiRect* r = at ? at->getComponent<eng::UiRect>() : nullptr;
  if (!r) {
    warning("tipForHintBtn: the hint button has no UiRect; no tap marker");
    return;
  }
  showClickObjAt(r->screenRect().center());
}

void GameManager::setTipObj(eng::SceneObject* obj) {
  // Holds one object at a time, so RemoveTips() switches off only the latest one. The object isn't
  // activated here; that is up to the caller.
  tempTipObj = obj;
  needRemoveTip = true;
}

void GameManager::RemoveTips() {
  if (!needRemoveTip) return;
  needRemoveTip = false;
  setShown(clickObj.get(), false);
  // The object is switched off and let go but not destroyed, as it belongs to whoever passed it to
  // setTipObj().
  if (tempTipObj) {
    tempTipObj->setActive(false);
    tempTipObj = nullptr;
  }
}

void GameManager::resetHintBtn() {
  // This and showCoolDown() each set both objects, so the hint button and the cool-down display
  // take turns and are never shown together.
  setShown(cding.get(), false);
  setShown(hintBtn.get(), true);
}

void GameManager::showCoolDown() {
  setShown(hintBtn.get(), false);
  setShown(cding.get(), true);
}

void GameManager::setCdFill(float fill) {
  if (eng::UiImage* img = cdImg.get()) img->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void GameManager::setTipCD(int seconds) {
  if (KestManager* km = KestManager::Instance()) km->setCDFun(seconds);
}

/*
 * Ties the options panel to the game state stored in KestData. On start both lists are filled and
 * their current entries selected, and only then are listeners added that pass a choice to
 * resolutionChange or lanChange, which apply and store it. The switch buttons turn a stored flag
 * over, tell the audio manager or the platform, and set the check mark from the flag. Without a
 * KestData the switches do nothing.
 */
#include "game/frontend/options_cont.h"

#include <charconv>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/util/log.h"
#include "game/core/enum_lan.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/frontend/audio_manager.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

VEL_INVOKES(OptionsCont, eng::Component,
            VEL_CALL(show) VEL_CALL(onSndBtn) VEL_CALL(onMusicBtn) VEL_CALL(onFullScreenBtn) VEL_CALL(onClose))

namespace {
void setShown(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void OptionsCont::fields(eng::FieldVisitor& v) {
  v.field("allResolution", allResolution);
  v.field("allLan", allLan);
  v.field("resolutionDropdown", resolutionDropdown);
  v.field("lanDropdown", lanDropdown);
  v.field("isSndOn", isSndOn);
  v.field("isMusicOn", isMusicOn);
  v.field("isFullScreen", isFullScreen);
}

void OptionsCont::start() {
  KestData* data = KestData::Instance();
  // Without game state the first language is selected, and -1 makes the resolution fall back to
  // the window's size.
  const int lan = data ? data->lanIndex : 0;
  const int res = data ? data->resIndex : -1;
  info("KestData.lanIndex:::", lan);
  if (!resolutionDropdown) warning(object()->path(), " OptionsCont: no resolutionDropdown; no resolution list");
  if (!lanDropdown) warning(object()->path(), " OptionsCont: no lanDropdown; no language list");
  std::vector<std::string> resNames;
  for (const std::string& entry : allResolution) resNames.push_back(resolutionName(entry));
  const eng::Vec2 screen = world().platform().screenSize();
  const int w = int(screen.x), h = int(screen.y);
  // With the default nine sizes a stored 3 selects 1920*1080; a stored -1 or 9 is out of range, so
  // a 1600 x 900 window selects entry 2.
  const int shownRes = res >= 0 && res < int(allResolution.size()) ? res : resolutionIndexOf(w, h);
  if (eng::UiDropdown* d = resolutionDropdown.get())
    d->placeholder = resolutionName(std::to_string(w) + "*" + std::to_string(h));
  UpdateDropdownView(resolutionDropdown.get(), resNames, shownRes);
  UpdateDropdownView(lanDropdown.get(), allLan, lan);
  // The listeners are kept by the dropdowns, so they hold a Ref and do nothing once this panel is
  // gone.
  eng::Ref<OptionsCont> self(this);
  if (resolutionDropdown)
    resolutionDropdown->onValueChangedListeners.push_back([self](int i) {
      if (self) self->resolutionChange(i);
    });
  if (lanDropdown)
    lanDropdown->onValueChangedListeners.push_back([self](int i) {
      if (self) self->lanChange(i);
    });
}

void OptionsCont::UpdateDropdownView(eng::UiDropdown* dropdown, const std::vector<std::string>& showNames,
                                     int showIndex) {
  if (!dropdown) return;
  dropdown->clearOptions();
  dropdown->addOptions(showNames);
  // A stored -1 (nothing chosen yet) selects nothing.
  dropdown->setValueWithoutNotify(showIndex >= 0 && showIndex < int(showNames.size()) ? showIndex : -1);
  dropdown->refreshShownValue();
}

void OptionsCont::show() {
  // OptionsWin changes the same sound and music flags, so the marks are read again before the
  // panel appears.
  refreshChecks();
  object()->setActive(true);
}

void OptionsCont::refreshChecks() {
  KestData* data = KestData::Instance();
  if (!data) return;
  setShown(isMusicOn.get(), data->isMusicOn);
  setShown(isSndOn.get(), data->isSndOn);
  setShown(isFullScreen.get(), data->isFullScreen);
}

void OptionsCont::lanChange(int index) {
  // The index is cast to EnumLan, so allLan must keep that order. An index past Spanish is refused
  // with a warning; -1, no selection, is ignored quietly.
  if (index < 0 || index > static_cast<int>(EnumLan::Spanish)) {
    if (index != -1) warning(object()->path(), " OptionsCont.lanChange: no language ", index, "; the language stays");
    return;
  }
  KestData* data = KestData::Instance();
  if (!data) {
    error(object()->path(), " OptionsCont.lanChange: no game state; the language stays");
    return;
  }
  data->SetNowLan(static_cast<EnumLan>(index));
  data->setLanIndex(index);
}

// "1280*720" splits at index 4 into 1280 and 720. The outputs count only when true is returned:
// for "1280*x" the width is already written when the height fails.
bool OptionsCont::parseResolution(const std::string& entry, int& width, int& height) {
  const std::size_t star = entry.find('*');
  if (star == std::string::npos || entry.find('*', star + 1) != std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    // from_chars stops at the first character that does not fit, so the end is compared too:
    // "720p" yields 720 but is refused, as are 0, negative numbers and numbers too large for int.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
  };
  const std::string_view e(entry);
  return whole(e.substr(0, star), width) && whole(e.substr(star + 1), height);
}

std::string OptionsCont::resolutionName(const std::string& entry) {
  int w = 0, h = 0;
  if (!parseResolution(entry, w, h)) return entry;
  return std::to_string(w) + " \u00d7 " + std::to_string(h);
}

int OptionsCont::resolutionIndexOf(int width, int height) const {
  for (std::size_t i = 0; i < allResolution.size(); ++i) {
    int w = 0, h = 0;
    // Sizes are compared as numbers; entries that do not parse are passed over, and of duplicates
    // the first wins.
    if (parseResolution(allResolution[i], w, h) && w == width && h == height) return int(i);
  }
  return -1;
}

void OptionsCont::resolutionChange(int index) {
  if (index < 0 || index >= static_cast<int>(allResolution.size())) {
    if (index != -1) warning(object()->path(), " OptionsCont.resolutionChange: no entry ", index);
    return;
  }
  int w = 0, h = 0;
  if (!parseResolution(allResolution[static_cast<std::size_t>(index)], w, h)) {
    warning(object()->path(), " OptionsCont.resolutionChange: \"", allResolution[static_cast<std::size_t>(index)],
            "\" is not a size W*H; the window stays");
    return;
  }
  info(w, "::", h);
  // The platform keeps the full-screen state.
  world().platform().setWindowSize(w, h);
  // Stored only after a valid entry has been applied, so a refused choice leaves the old index in
  // place.
  if (KestData* data = KestData::Instance()) data->setResIndex(index);
}

void OptionsCont::onSndBtn() {
  KestData* data = KestData::Instance();
  if (!data) return;
  // changeSndState gets the state being left, so it must run before setSnd turns the flag over:
  // switching off passes true.
  if (AudioManager* a = AudioManager::Instance()) a->changeSndState(data->isSndOn);
  data->setSnd(!data->isSndOn);
  setShown(isSndOn.get(), data->isSndOn);
  AudioManager::uiClick();
}

void OptionsCont::onMusicBtn() {
  KestData* data = KestData::Instance();
  if (!data) return;
  if (AudioManager* a = AudioManager::Instance()) a->changeMusicState(data->isMusicOn);
  data->setMusic(!data->isMusicOn);
  setShown(isMusicOn.get(), data->isMusicOn);
  AudioManager::uiClick();
}

void OptionsCont::onFullScreenBtn() {
  KestData* data = KestData::Instance();
  if (!data) return;
  data->setFullScreen(!data->isFullScreen);
  setShown(isFullScreen.get(), data->isFullScreen);
  world().platform().setFullScreen(data->isFullScreen);
  AudioManager::uiClick();
}

void OptionsCont::onClose() {
  info(">>>>>>>>>>>>>>>>>>>>>>>");
  if (resolutionDropdown) resolutionDropdown->hide();
  if (lanDropdown) lanDropdown->hide();
  // Hidden before anyWindowShown is asked below, so that this panel is not itself the window still
  // shown.
  object()->setActive(false);
  GameManager* gm = GameManager::instance();
  // In a chapter the options window takes over, and the click at the end is not played from here.
  if (gm && gm->isGame) {
    gm->backToOptionsWin();
    return;
  }
  // Shown by the menu room's controller, the panel gives the gate back when it was the last
  // window.
  if (gm && gm->options.get() == object() && !gm->anyWindowShown()) gm->backFromUIWin();
  AudioManager::uiClick();
}

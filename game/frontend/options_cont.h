#pragma once
// The options panel: three switches (sounds, music, full screen), each with a check mark
// shown while it is on, a resolution list and a language list. The menu room and the chapter
// controller show it; its buttons call the operations below by name.
//
// A resolution is a window size ("1280*720", shown as "1280 × 720"); it keeps the full-screen
// state. The lists are filled when the panel starts, the stored choice selected. Without one
// (a first run, or an entry no longer in the list) the entry of the window's present size is
// selected, and when there is none the list shows that size without selecting anything: it
// never reads blank.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class UiDropdown;
}

class OptionsCont : public eng::Component {
  VEL_TYPE(OptionsCont)
  VEL_INVOKABLE(OptionsCont)

 public:
  // ---- scene fields ----
  // Window sizes, width and height joined by "*".
  std::vector<std::string> allResolution{"1280*720",  "1360*768",  "1600*900",  "1920*1080", "2560*1080",
                                         "2560*1440", "2560*1600", "3440*1440", "3840*2160"};
  // Language names in language-code order.
  std::vector<std::string> allLan{"中文", "English", "Deutsch", "Русский", "Français", "Português", "Español"};
  eng::Ref<eng::UiDropdown> resolutionDropdown;
  eng::Ref<eng::UiDropdown> lanDropdown;
  // Check marks, shown while their switch is on.
  eng::Ref<eng::SceneObject> isSndOn;
  eng::Ref<eng::SceneObject> isMusicOn;
  eng::Ref<eng::SceneObject> isFullScreen;

  void fields(eng::FieldVisitor& v) override;
  // Fills both lists and follows their changes.
  void start() override;

  // Sets the check marks from the game state and shows the panel.
  void show();
  // Replaces the list's options by `showNames` and selects `showIndex` (none when it names no
  // option), without telling the list's listeners.
  static void UpdateDropdownView(eng::UiDropdown* dropdown, const std::vector<std::string>& showNames, int showIndex);
  // Switches to language `index` and stores it.
  void lanChange(int index);
  // Entry `index` as a window size: exactly one "*" between two whole numbers, else nothing
  // happens. The size is applied and the index stored.
  void resolutionChange(int index);

  void onSndBtn();
  void onMusicBtn();
  void onFullScreenBtn();
  // Hides the panel: back to the in-chapter options window in a chapter, else a click.
  void onClose();

  // The width and height of an entry "W*H"; false when it has no "*", more than one, or a
  // part that is not a positive whole number.
  static bool parseResolution(const std::string& entry, int& width, int& height);
  // How an entry reads in the list: "W × H" (the entry itself when it is no size).
  static std::string resolutionName(const std::string& entry);
  // The entry of the size w x h, or -1.
  int resolutionIndexOf(int width, int height) const;

 private:
  void refreshChecks();
};

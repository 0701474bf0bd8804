#pragma once
// A drop-down list: a caption showing the chosen option and a list of rows opened on demand.
//
// Scene fields: "caption" (the UiText that shows the chosen option's text, or "placeholder"
// when none is chosen), "list" (the object the rows go under; hidden until the list opens),
// "itemTemplate" (the scene template of one row: a UiButton with a UiText child "Label",
// optionally a child "Checkmark" shown on the chosen row only) and "itemSpacing" (canvas
// units from one row's top to the next; rows go downward from the top of the list).
//
// The dropdown's own object carries a UiButton whose onClick calls "show". A row's button sets
// the value to its option and closes the list. Rows are clicked like every other button (the
// game's touch dispatch, or UiButton::click()).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

class UiText;

class UiDropdown : public Component {
  VEL_TYPE(UiDropdown)
  VEL_INVOKABLE(UiDropdown)

 public:
  static constexpr float kDefaultItemSpacing = 40.0f;

  Ref<UiText> caption;
  Ref<SceneObject> list;
  std::string itemTemplate;
  float itemSpacing = kDefaultItemSpacing;
  // The caption while no option is chosen (a list is never shown blank unless this is).
  std::string placeholder;

  std::vector<std::string> options;
  // Called with the new value whenever setValue changes it (also to -1).
  std::vector<std::function<void(int)>> onValueChangedListeners;

  void fields(FieldVisitor& v) override;
  // Hides the list and shows the current value in the caption.
  void awake() override;

  // Removes every option; the value becomes -1 (no listener runs).
  void clearOptions();
  // Appends options; the value is kept.
  void addOptions(const std::vector<std::string>& names);

  // The chosen option, -1 when none is.
  int value() const { return value_; }
  // Chooses an option; an index outside the options means none (-1; logged unless it is -1).
  // The listeners run only when the value changes.
  void setValue(int index);
  // The same, without the listeners.
  void setValueWithoutNotify(int index);
  // Shows the value's option text in the caption (the placeholder for none, or when the
  // value no longer names an option).
  void refreshShownValue();

  // Opens the list: one row per option, built from itemTemplate under `list`. Already open:
  // nothing happens. Without a list or a template, logged and nothing opens.
  void show();
  // Closes the list and removes its rows.
  void hide();
  // Opens a closed list, closes an open one.
  void toggle();
  bool isOpen() const { return open_; }
  // The rows of the open list, in option order (empty when closed).
  std::vector<SceneObject*> rows() const;

 private:
  // The index to store for `index`: itself when it names an option, else -1 (logged).
  int normalized(int index) const;
  void destroyRows();

  int value_ = -1;
  bool open_ = false;
  std::vector<Ref<SceneObject>> rows_;
};

}  // namespace eng

/*
 * Keeps a chosen index into the options, mirrors its text into the caption and builds the list's
 * rows on demand. value_ is set through normalized() or reset to -1, and refreshShownValue()
 * follows each change. show() makes one row per option and gives its button a listener that calls
 * setValue() and then hide(), which destroys the rows again. Listeners may destroy the dropdown,
 * so the code around them holds a Ref and checks it before going on.
 */
#include "engine/ui/ui_dropdown.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"

namespace eng {

VEL_INVOKES(UiDropdown, ::eng::Component, VEL_CALL(show) VEL_CALL(hide) VEL_CALL(toggle))

void UiDropdown::fields(FieldVisitor& v) {
  v.field("caption", caption);
  v.field("list", list);
  v.field("itemTemplate", itemTemplate);
  v.field("itemSpacing", itemSpacing);
  v.field("placeholder", placeholder);
}

void UiDropdown::awake() {
  if (SceneObject* l = list.get()) l->setActive(false);
  refreshShownValue();
}

void UiDropdown::clearOptions() {
  options.clear();
  value_ = -1;
  refreshShownValue();
}

void UiDropdown::addOptions(const std::vector<std::string>& names) {
  options.insert(options.end(), names.begin(), names.end());
  refreshShownValue();
}

int UiDropdown::normalized(int index) const {
  if (index >= 0 && index < int(options.size())) return index;
  if (index != -1) {
    log::warningIn("ui", "UiDropdown on ", object() ? object()->path() : std::string("?"), ": option ", index,
                   " is not one of the ", options.size(), " options; nothing is chosen");
  }
  return -1;
}

void UiDropdown::setValue(int index) {
  const int v = normalized(index);
  // Compared after normalizing: with three options and none chosen, setValue(7) stores -1 over -1
  // and runs no listener.
  const bool changed = v != value_;
  value_ = v;
  refreshShownValue();
  if (!changed) return;
  const Ref<UiDropdown> self(this);
  const auto listeners = onValueChangedListeners;  // a listener may change the list
  for (const auto& fn : listeners) {
    if (!self) return;
    if (fn) fn(v);
  }
}

void UiDropdown::setValueWithoutNotify(int index) {
  value_ = normalized(index);
  refreshShownValue();
}

void UiDropdown::refreshShownValue() {
  UiText* text = caption.get();
  if (!text) return;
  // options is public and can shrink without value_ changing, so the index is checked again here.
  text->text = value_ >= 0 && value_ < int(options.size()) ? options[std::size_t(value_)] : placeholder;
}

std::vector<SceneObject*> UiDropdown::rows() const {
  std::vector<SceneObject*> out;
  for (const auto& r : rows_)
    if (SceneObject* o = r.get()) out.push_back(o);
  return out;
}

void UiDropdown::destroyRows() {
  // A row already destroyed by other means reads as null through its Ref and is passed over.
  for (const auto& r : rows_)
    if (SceneObject* o = r.get()) world().destroy(o);
  rows_.clear();
}

void UiDropdown::show() {
  if (open_) return;
  SceneObject* l = list.get();
  if (!l) {
    log::errorIn("ui", "UiDropdown on ", object()->path(), ": no list object to open; nothing shown");
    return;
  }
  if (itemTemplate.empty()) {
    log::errorIn("ui", "UiDropdown on ", object()->path(), ": no itemTemplate for the rows; nothing shown");
    return;
  }
  destroyRows();
  l->setActive(true);
  // Set before the rows are built, so hide() still closes the list and removes the rows made so
  // far when the loop stops early.
  open_ = true;
  const Ref<UiDropdown> self(this);
  for (std::size_t i = 0; i < options.size(); ++i) {
    SceneObject* row = world().instantiate(itemTemplate, l);
    if (!row) {
      log::errorIn("ui", "UiDropdown on ", object()->path(), ": cannot make a row from template \"", itemTemplate,
                   "\"; the list stays empty");
      break;
    }
    row->setActive(true);
    rows_.emplace_back(row);
    if (auto* r = row->getComponent<UiRect>()) {
      // The template's own y offset is the first row's place below the list's top.
      r->anchorMin.y = r->anchorMax.y = r->pivot.y = 1.0f;
      // Rows go downward, so y decreases: with a template offset of -5 and a spacing of 40, rows
      // 0, 1 and 2 land at -5, -45 and -85.
      r->anchoredPosition.y -= float(i) * itemSpacing;
    }
    UiText* label = nullptr;
    if (SceneObject* l2 = row->findChild("Label")) label = l2->getComponent<UiText>();
    if (!label) label = row->getComponentInChildren<UiText>(true);
    if (label) label->text = options[i];
    else log::warningIn("ui", "UiDropdown on ", object()->path(), ": row ", row->path(), " has no Label text");
    if (SceneObject* mark = row->findChild("Checkmark")) mark->setActive(int(i) == value_);
    if (auto* button = row->getComponent<UiButton>()) {
      const int index = int(i);
      // setValue() runs listeners that may destroy the dropdown, hence the second check of self.
      // hide() destroys the row whose button is being clicked; UiButton::click() runs a copy of
      // its listeners, so this function outlives the row's own list.
      button->onClickListeners.push_back([self, index] {
        UiDropdown* d = self.get();
        if (!d) return;
        d->setValue(index);
        if (self) self->hide();
      });
    } else {
      log::warningIn("ui", "UiDropdown on ", object()->path(), ": row ", row->path(),
                     " has no UiButton; it cannot be chosen");
    }
  }
}

void UiDropdown::hide() {
  if (!open_) return;
  open_ = false;
  destroyRows();
  if (SceneObject* l = list.get()) l->setActive(false);
}

void UiDropdown::toggle() {
  if (open_) hide();
  else show();
}

}  // namespace eng

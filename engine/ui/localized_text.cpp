/*
 * Ties the component's enabled time to the Localization list and copies the looked-up string into
 * the label beside it. Enabling registers and then renders at once, so a text switched on after a
 * language change is current; later changes arrive as refresh() calls from the layer.
 */
#include "engine/ui/localized_text.h"

#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"

namespace eng {

void LocalizedText::fields(FieldVisitor& v) { v.field("key", key); }

void LocalizedText::onEnable() {
  world().localization().add(this);
  refresh();
}

void LocalizedText::onDisable() { world().localization().remove(this); }

void LocalizedText::onDestroy() { world().localization().remove(this); }

bool LocalizedText::refresh() {
  const Localization& loc = world().localization();
  if (!loc.isActive()) return false;
  UiText* label = object()->getComponent<UiText>();
  if (!label) {
    if (!noTextLogged_)
      log::warningIn("ui", "LocalizedText on ", object()->path(), ": the object has no UiText to show \"", key, "\"");
    noTextLogged_ = true;
    return false;
  }
  const std::string* t = loc.text(key);
  if (!t) {
    if (!unknownKeyLogged_)
      log::warningIn("ui", "LocalizedText on ", object()->path(), ": unknown key \"", key,
                     "\" in the text table; the authored text stays");
    unknownKeyLogged_ = true;
    return false;
  }
  label->text = *t;
  return true;
}

void LocalizedText::setKey(std::string k) {
  if (k == key) return;
  key = std::move(k);
  // The flag belongs to the old key; clearing it lets a new unknown key log its own warning.
  unknownKeyLogged_ = false;
  if (isActiveAndEnabled()) refresh();
}

}  // namespace eng

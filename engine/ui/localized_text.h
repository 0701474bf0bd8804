#pragma once
// A label whose text comes from the world's text table: while enabled, the UiText on the
// same object shows the text of `key` in the current language, and it follows every
// language switch at once. An unknown key is logged once (with the object's path) and the
// text stays as authored; so does a text whose layer has no table yet.
#include <string>

#include "engine/scene/component.h"

namespace eng {

class UiText;

class LocalizedText : public Component {
  VEL_TYPE(LocalizedText)

 public:
  std::string key;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Puts the key's text into the UiText now. False (text untouched) when the layer has no
  // table yet, the key is unknown or the object has no UiText.
  bool refresh();
  // Changes the key; an enabled text shows the new one at once.
  void setKey(std::string k);

 private:
  bool unknownKeyLogged_ = false;
  bool noTextLogged_ = false;
};

}  // namespace eng

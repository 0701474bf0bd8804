#pragma once
// The language window: one button per language and a close button. A language button
// switches the game to that language (name and index, both stored) and hides the window;
// Close only hides it. The buttons call these operations by name.
#include "engine/scene/component.h"
#include "game/core/enum_lan.h"

class LanguageSelect : public eng::Component {
  VEL_TYPE(LanguageSelect)
  VEL_INVOKABLE(LanguageSelect)

 public:
  void ChangeCn() { change(EnumLan::Chinese); }
  void ChangeEn() { change(EnumLan::English); }
  void ChangeDe() { change(EnumLan::German); }
  void ChangeRu() { change(EnumLan::Russian); }
  void ChangeFr() { change(EnumLan::French); }
  void ChangePt() { change(EnumLan::Portuguese); }
  void ChangeEs() { change(EnumLan::Spanish); }
  void Close();

 private:
  void change(EnumLan lan);
};

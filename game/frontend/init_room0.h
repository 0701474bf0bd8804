#pragma once
// The root of the menu room (its initial room, id "0"). While the player is in it the title
// view hardly turns. When it is turned on it shows the title (the overlay's images fade in,
// the start control and the two decorations appear), or, right after a chapter was
// finished, places the camera at once in that chapter's door room, which then leads on to
// the door that opens next. Its first go-to part is the hall.
#include <string>

#include "game/room/base_room_part.h"

class InitRoom0 : public BaseRoomPart {
  VEL_TYPE(InitRoom0)
  VEL_INVOKABLE(InitRoom0)

 public:
  // The camera's look sensitivities in the title view and everywhere else.
  static constexpr float kTitleSensitivity = 0.002f;
  static constexpr float kRoomSensitivity = 0.1f;

  // ---- scene fields ----
  std::string optionCont;               // template of the options window
  eng::Ref<eng::SceneObject> option;    // the window once created
  eng::Ref<eng::SceneObject> popUI;     // parent of pop-up windows
  eng::Ref<eng::SceneObject> uiCont;    // the title overlay
  eng::Ref<eng::SceneObject> btnCont;   // the start control's container
  eng::Ref<eng::SceneObject> an0;
  eng::Ref<eng::SceneObject> an1;
  float fadeTime = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  void turnOn() override;
  void turnOff() override;

  // Creates the options window under popUI on first use and shows it.
  void showOption();
};

// Fades every image under `root` (itself included) to `alpha` over `seconds`, replacing
// fades still running on them.
void fadeImagesUnder(eng::SceneObject* root, float alpha, float seconds);
// Shows or hides an optional object.
void setShown(eng::SceneObject* o, bool on);

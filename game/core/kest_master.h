#pragma once
// Shared tints and fades for 2D pictures and interface images.
//
// A picture is a MeshRenderer (usually a textured "quad"); its opacity is color.a. An
// interface image is a UiImage. "The picture of an object" is the MeshRenderer on that
// object. A fade tweens the opacity alone over game time with the tween library's default
// easing; red, green and blue are never touched, so a tinted picture keeps its tint (the
// shared tints below only lend their opacity). Each fade is owned by its picture: when the
// picture is destroyed the fade ends silently and its callback does not run.
//
// "Every picture below a container" means the container's own pictures and those of its
// descendants, passing over descendants that are hidden on their own (the container itself
// counts even while hidden, so a pop-up can be faded in right after it is shown).
//
// Bad input (no object, no picture) is logged with the operation and the object's path;
// an operation with a callback still runs it after `time`, so the caller's flow goes on.
#include <functional>

#include "engine/math/math.h"
#include "engine/tween/tween_manager.h"

namespace eng {
class SceneObject;
class MeshRenderer;
class UiGraphic;
}  // namespace eng

struct KestMaster {
  using Call = std::function<void()>;

  // White at three opacities.
  static constexpr eng::Vec4 hideCol{1.0f, 1.0f, 1.0f, 0.0f};
  static constexpr eng::Vec4 halfCol{1.0f, 1.0f, 1.0f, 0.22f};
  static constexpr eng::Vec4 showCol{1.0f, 1.0f, 1.0f, 1.0f};

  // Local position zero, scale one, rotation identity.
  static void ResetTransform(eng::SceneObject* transform);

  // The colour with opacity `alpha`.
  static eng::Vec4 ChangeAlpha(eng::Vec4 color, float alpha);
  // Sets only the opacity.
  static void SetColorAlpha(eng::Vec4& color, float alpha);
  static void SetColorAlpha(eng::MeshRenderer* picture, float alpha);
  static void SetColorAlpha(eng::UiGraphic* graphic, float alpha);
  // The object's picture, or else its interface graphic.
  static void SetColorAlpha(eng::SceneObject* object, float alpha);

  // Hides the object at once, its picture at opacity 0.
  static void hide2DItem(eng::SceneObject* object);
  // Fades the picture to 0 over `time`, then hides the object.
  static void hide2DItem(eng::SceneObject* object, float time);
  // Fades the picture to 0 over `time`, then runs `call`; the object stays shown.
  static void hide2DItem(eng::SceneObject* object, float time, Call call);
  // Fades the picture to 0 over `time`, then hides the picture's object.
  static void hide2DItem(eng::MeshRenderer* picture, float time);

  // Shows the object, sets its picture to opacity 0 and fades it to 1 over `time`, then
  // runs `call` (if any).
  static void show2DItemNeedHide(eng::SceneObject* object, float time, Call call = {});
  static void show2DItemNeedHide(eng::MeshRenderer* picture, float time, Call call = {});

  // Fades the object's picture to 1 over `time` (at once with `time` 0); the object's
  // active flag is left as it is.
  static void show2DItem(eng::SceneObject* object, float time);
  // Fades the picture to 1 over `time`, then runs `call` (if any).
  static void show2DItem(eng::MeshRenderer* picture, float time, Call call = {});
  // Fades the picture to `value` over `time`.
  static void show2DItem(eng::MeshRenderer* picture, float value, float time);

  // Every picture below the container: its current opacity is remembered, it is set to 0
  // and faded back to the remembered opacity over `time`.
  static void showPopAn(eng::SceneObject* container, float time);
  // hide2DItem(picture, time) for every picture below the container.
  static void hideCont(eng::SceneObject* container, float time);
  // Fades every interface image below the container to 0 / to 1.
  static void hideContUI(eng::SceneObject* container, float time);
  static void showContUI(eng::SceneObject* container, float time);
  // Fades every picture below the object to 0 (nothing is hidden).
  static void hideObj(eng::SceneObject* object, float time);
  // Shows the object; every picture below it is set to 0 and faded to 1.
  static void showObj(eng::SceneObject* object, float time);

  // Shows the object if hidden, fades its picture to 1 over `time`, then to 0 over `time`,
  // then runs `call`. An object that was hidden before the call is hidden again when the
  // fade-out ends (so the fade-out is seen).
  static void showAndHide2DItem(eng::SceneObject* object, float time, Call call);
  // Fades the picture to 0 over `time`, then to 1 over `time`, then runs `call`.
  static void HideAndShow2DItem(eng::SceneObject* object, float time, Call call);

  // atan2(dot(cross(v1, v2), world forward), dot(v1, v2)) in degrees.
  static float AngleSigned(const eng::Vec3& v1, const eng::Vec3& v2);

  // The tween under every fade of a picture: its opacity alone to `to` over `time`, owned
  // by the picture (the picture is not null).
  static eng::TweenHandle fadePicture(eng::MeshRenderer* picture, float to, float time);
};

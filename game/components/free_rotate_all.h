#pragma once
// Free rotation by the input axes "Horizontal" and "Vertical" while the primary pointer is
// held: speed degrees per second about the world up axis (against "Horizontal") and about the
// world axis (-1, 0, 0) (against "Vertical"). Only a hold that began while the rotation was
// on turns it. turnOn / turnOff switch its per-frame work.
//
// The platform has no keyboard or controller axes yet: they read through axisSource, which
// nothing sets in the game, so they stay 0 as they do on a touch screen.
#include <functional>
#include <string_view>

#include "engine/scene/component.h"

class FreeRotateAll : public eng::Component {
  VEL_TYPE(FreeRotateAll)

 public:
  // The value of an input axis by name, in [-1, 1]; empty: every axis reads 0.
  static inline std::function<float(std::string_view)> axisSource;
  static float axis(std::string_view name) { return axisSource ? axisSource(name) : 0.0f; }

  // ---- scene fields ----
  float speed = 150;  // degrees per second

  // ---- state ----
  bool _mouseDown = false;

  FreeRotateAll() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void update() override;

  void turnOn() { setEnabled(true); }
  void turnOff() { setEnabled(false); }
};

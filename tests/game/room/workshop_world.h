#pragma once
// The workshop chapter loaded at set-up, for the camera rig and touch dispatch tests (and the
// item-bar suites built on them); the rig's reading of yaw and pitch.
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "tests/support/workshop_fixture.h"

namespace workshop {

class WorkshopTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    load();
  }
};

// Yaw and pitch as the rig reads them (wrapped above 220).
inline float readPitch(const eng::SceneObject* o) { return eng::wrapAbove(o->eulerAngles().x, 220); }
inline float readYaw(const eng::SceneObject* o) { return eng::wrapAbove(o->eulerAngles().y, 220); }

}  // namespace workshop

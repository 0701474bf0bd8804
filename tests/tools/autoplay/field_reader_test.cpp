// Reading a component's scene field by name: each kind the gesture generators use, a name
// of another type or no such name, and that reading changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tools/autoplay/field_reader.h"

namespace {

using autoplay::FieldReader;

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

// One member of each kind to read, with starting values that differ from zero or empty where a
// value is expected, so a default result cannot pass for a real one.
class Handle : public eng::Component {
  VEL_TYPE(Handle)

 public:
  int passData = 360;
  float speed = 2.5f;
  bool clockwise = true;
  eng::Vec3 endPoint{0, 0, -0.38f};
  Mode mode = Mode::Fast;
  std::vector<int> ratios{1, -2};
  eng::Ref<eng::SceneObject> hub;
  // Left unset on purpose: a reference that is listed in fields() but points at nothing.
  eng::Ref<eng::SceneObject> none;
  // The strings given here are the names the test asks for.
  void fields(eng::FieldVisitor& v) override {
    v.field("passData", passData);
    v.field("speed", speed);
    v.field("clockwise", clockwise);
    v.field("endPoint", endPoint);
    v.field("mode", mode);
    v.field("ratios", ratios);
    v.field("hub", hub);
    v.field("none", none);
  }
};

TEST(FieldReader, ReadsEachKindByNameAndOnlyAsItsOwnType) {
  eng::HeadlessPlatform platform;
  eng::World world(platform);
  eng::SceneObject* o = world.createObject("Crank");
  eng::SceneObject* hubObject = world.createObject("Hub");
  Handle* h = o->addComponent<Handle>();
  h->hub = hubObject;

  EXPECT_EQ(FieldReader::read<int>(*h, "passData"), 360);
  EXPECT_EQ(FieldReader::read<float>(*h, "speed"), 2.5f);
  EXPECT_EQ(FieldReader::read<bool>(*h, "clockwise"), true);
  EXPECT_EQ(FieldReader::read<eng::Vec3>(*h, "endPoint"), eng::Vec3(0, 0, -0.38f));
  EXPECT_EQ(FieldReader::read<int>(*h, "mode"), 2) << "enumerations are read as their number";
  EXPECT_EQ(FieldReader::read<std::vector<int>>(*h, "ratios"), (std::vector<int>{1, -2}));
  EXPECT_EQ(FieldReader::readRef(*h, "hub"), hubObject);
  // A null result has two causes here: the reference is empty, or, as with passData below, the
  // field is no reference at all.
  EXPECT_EQ(FieldReader::readRef(*h, "none"), nullptr);

  // A wrong type and an unknown name both give nullopt. There is no conversion, even though 360
  // would fit a float exactly.
  EXPECT_EQ(FieldReader::read<float>(*h, "passData"), std::nullopt) << "an int is not read as a float";
  EXPECT_EQ(FieldReader::read<int>(*h, "nothing"), std::nullopt);
  EXPECT_EQ(FieldReader::readRef(*h, "passData"), nullptr);

  // Checked after the refused reads too, so neither a match nor a mismatch may write to the
  // component.
  EXPECT_EQ(h->passData, 360);
  EXPECT_EQ(h->mode, Mode::Fast);
  EXPECT_EQ(h->ratios.size(), 2u);
  EXPECT_EQ(h->hub.get(), hubObject);
}

}  // namespace

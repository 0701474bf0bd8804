/*
 * Checks that registering the physics and render components makes them creatable by name and that
 * each one reports the expected scene fields. A table pairs a type name with its field list. For
 * each row the test creates the component through ComponentRegistry, hands a FieldNames visitor to
 * its fields() and compares the collected strings. Registration has to come first, because the
 * lookups go through the registry.
 */
#include "engine/physics/register_physics_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace eng {
namespace {

// Writes down the names (and kinds) of the fields a component lists.
class FieldNames : public FieldVisitor {
 public:
  // Filled in call order, so comparing it with a list checks the order of the fields as well as
  // their names and kinds.
  std::vector<std::string> names;

  // The type of the member picks the overload: a float called nearClip is stored as
  // "nearClip:float". The value itself is neither read nor changed.
  void field(const char* n, bool&) override { add(n, "bool"); }
  void field(const char* n, int&) override { add(n, "int"); }
  void field(const char* n, float&) override { add(n, "float"); }
  void field(const char* n, std::string&) override { add(n, "text"); }
  void field(const char* n, Vec2&) override { add(n, "vec2"); }
  void field(const char* n, Vec3&) override { add(n, "vec3"); }
  void field(const char* n, Vec4&) override { add(n, "vec4"); }
  void field(const char* n, std::vector<int>&) override { add(n, "ints"); }
  void field(const char* n, std::vector<float>&) override { add(n, "floats"); }
  void field(const char* n, std::vector<std::string>&) override { add(n, "texts"); }
  void field(const char* n, std::vector<Vec3>&) override { add(n, "vec3s"); }
  void ref(const char* n, const RefSlot&) override { add(n, "ref"); }
  void refList(const char* n, const ListSlot&, const std::function<RefSlot(std::size_t)>&) override { add(n, "refs"); }
  // The callback is not run, so a record counts as one entry and its inner fields stay unchecked.
  void record(const char* n, const std::function<void(FieldVisitor&)>&) override { add(n, "record"); }
  void recordList(const char* n, const ListSlot&, const std::function<void(std::size_t, FieldVisitor&)>&) override {
    add(n, "records");
  }

 private:
  void add(const char* n, const char* kind) { names.push_back(std::string(n) + ":" + kind); }
};

TEST(RegisterPhysicsAndRenderTypes, TypesAreCreatedByNameWithTheirSceneFields) {
  registerPhysicsAndRenderTypes();
  registerPhysicsAndRenderTypes();  // twice is harmless
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  } cases[] = {
      {"BoxCollider", {"center:vec3", "isTrigger:bool", "size:vec3"}},
      {"SphereCollider", {"center:vec3", "isTrigger:bool", "radius:float"}},
      {"Camera",
       {"fieldOfView:float", "nearClip:float", "farClip:float", "depth:float", "cullingMask:int", "isMain:bool",
        "clearDepthOnly:bool", "backdrop:vec4"}},
      {"MeshRenderer",
       {"shape:text", "size:vec3", "color:vec4", "texture:text", "emission:vec4", "opacity:float", "visible:bool",
        "model:text", "node:text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(ComponentRegistry::has(c.type));
    std::shared_ptr<Component> comp = ComponentRegistry::create(c.type);
    // Stops the test on null, since comp is dereferenced next.
    ASSERT_NE(comp, nullptr);
    EXPECT_STREQ(comp->typeName(), c.type);
    FieldNames v;
    comp->fields(v);
    EXPECT_EQ(v.names, c.fields);
  }
  EXPECT_FALSE(ComponentRegistry::has("Collider"));  // abstract: nothing to create
}

}  // namespace
}  // namespace eng

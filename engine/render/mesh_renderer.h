#pragma once
// What an object looks like: a built-in shape, its size, colours and texture. Data only;
// the renderer reads it. Named float and colour properties ("_Glow", "_Tint", ...) are set
// by game code at run time and are not part of the scene file.
#include <map>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class MeshRenderer : public Component {
  VEL_TYPE(MeshRenderer)

 public:
  // box, cylinder, sphere, plane, quad, torus, frame, ring, handle.
  std::string shape = "box";
  Vec3 size{1.0f};
  Vec4 color{1.0f};
  std::string texture;
  Vec4 emission{0.0f};
  float opacity = 1;
  bool visible = true;

  void fields(FieldVisitor& v) override;
  // An unknown shape is logged with the object's path and replaced by "box".
  void awake() override;

  static bool isKnownShape(std::string_view shape);

  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name, float fallback = 0) const;
  bool hasFloat(std::string_view name) const;
  void setColor(std::string_view name, const Vec4& c);
  Vec4 getColor(std::string_view name, const Vec4& fallback = Vec4(1.0f)) const;
  bool hasColor(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> colors_;
};

}  // namespace eng

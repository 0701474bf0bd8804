#pragma once
// What an object looks like: a built-in shape or a model's meshes, its size, colours and
// texture. Data only; the renderer reads it. Named float, colour and texture properties
// ("qiangdu", "eyecol", "eyeImage", ...) are set by game code at run time and are not part of
// the scene file (surface_params.h and model_surface.h say what they do).
//
// A model (`model`, and `node` for one part of it) is drawn instead of the shape once the
// scene loader has found it (setModel): its meshes at the object's transform scaled by
// `size`, each with its own material, which `color`, `emission`, `opacity`, `texture` and the
// named properties then tint and replace as they do a shape's. A model that cannot be loaded
// draws the shape only if the scene gave one, else nothing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/model.h"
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
  std::string model;  // "models/ch14/clock.glb"
  std::string node;   // a node of it ("" for the whole file)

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
  // A picture by path under assets/ (as `texture`); an empty path removes the property.
  void setTexture(std::string_view name, std::string path);
  // The picture of a property, or "" when it is not set.
  const std::string& getTexture(std::string_view name) const;
  bool hasTexture(std::string_view name) const;
  const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

  // The model found for `model` and `node`, and its meshes placed relative to the object.
  void setModel(std::shared_ptr<const Model> m, std::vector<ModelPart> parts);
  const std::shared_ptr<const Model>& loadedModel() const { return model_; }
  const std::vector<ModelPart>& modelParts() const { return parts_; }
  // Whether the shape is drawn: no model is asked for, or it could not be loaded and the
  // scene gave a shape to show instead (setShapeFallback).
  bool drawsShape() const { return model.empty() || (!model_ && shapeFallback_); }
  void setShapeFallback(bool on) { shapeFallback_ = on; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::shared_ptr<const Model> model_;
  std::vector<ModelPart> parts_;
  bool shapeFallback_ = false;
};

}  // namespace eng

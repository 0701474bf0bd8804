#pragma once
// Reads one component's (or nested record's) fields from the JSON object of a scene file, for
// the scene loader. A value of the wrong kind, or a number out of the field's range (a float
// field takes what a float holds, an int field what an int holds), is a problem naming the
// field; the field keeps its default. Keys no field takes are reported by finish().
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_load_context.h"

namespace eng {

// A short text of a value for problems ("[1,2]", "\"fast\"", "{\"a\":1,...").
std::string describeJson(const nlohmann::json& j);
// A number that fits the type (a whole number for ints; finite and within range for floats).
bool readJsonFloat(const nlohmann::json& x, float& out);
bool readJsonInt(const nlohmann::json& x, int& out);
// Exactly n numbers that fit a float.
bool readJsonFloats(const nlohmann::json& x, float* out, std::size_t n);

class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& obj, SceneObject* holder, std::string where, SceneLoadContext& ctx)
      : obj_(obj), holder_(holder), where_(std::move(where)), ctx_(ctx) {}

  // Reports keys that no field took (keys starting with "//" are notes).
  void finish();

  void field(const char* name, bool& v) override;
  void field(const char* name, int& v) override;
  void field(const char* name, float& v) override;
  void field(const char* name, std::string& v) override;
  void field(const char* name, Vec2& v) override { vec(name, &v.x, 2); }
  void field(const char* name, Vec3& v) override { vec(name, &v.x, 3); }
  void field(const char* name, Vec4& v) override;
  void field(const char* name, std::vector<int>& v) override;
  void field(const char* name, std::vector<float>& v) override;
  void field(const char* name, std::vector<std::string>& v) override;
  void field(const char* name, std::vector<Vec3>& v) override;
  void ref(const char* name, const RefSlot& slot) override;
  void refList(const char* name, const ListSlot& list, const std::function<RefSlot(std::size_t)>& element) override;
  void record(const char* name, const std::function<void(FieldVisitor&)>& visit) override;
  void recordList(const char* name, const ListSlot& list,
                  const std::function<void(std::size_t, FieldVisitor&)>& visit) override;

 private:
  const nlohmann::json* take(const char* name);
  void bad(const char* name, const char* expected, const nlohmann::json& found);
  void vec(const char* name, float* v, std::size_t n);
  template <class T, class F>
  void list(const char* name, std::vector<T>& v, F&& read);

  const nlohmann::json& obj_;
  SceneObject* holder_;
  std::string where_;
  SceneLoadContext& ctx_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace eng

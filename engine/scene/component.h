#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, driven by the world:
//   awake      once, when the object is first active in a live world (for a loaded scene:
//              after every object, field and reference of the scene is in place);
//   onEnable   each time the component becomes enabled on an active object;
//   start      once, at the start of the first frame after awake, before any update;
//   update / lateUpdate / fixedUpdate   every frame, only for components that ask for them
//              (setProcess) and only while enabled on an active object;
//   onDisable  when disabled or hidden; onDestroy once, when destroyed.
//   onApplicationPause(true / false)   when the application is paused and resumed, to every
//              awake component on an active object, enabled or not.
// "enabled" is the per-frame switch: a disabled component keeps its state and still
// answers calls, it just gets no per-frame work.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/field_visitor.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/util/method_table.h"

namespace eng {

class World;
class Component;

// Operations that can be called later by name ("doSaveStep" after 0.35 s).
using InvokeTable = MethodTable<Component>;

class Component : public Object {
 public:
  enum Process : unsigned { kNone = 0, kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  ~Component() override = default;

  SceneObject* object() const { return object_; }
  // The world the object lives in (valid from awake on).
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }
  unsigned process() const { return process_; }

  virtual const char* typeName() const { return "Component"; }
  virtual void fields(FieldVisitor&) {}

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}

  // Calls the named operation of this component's class after `delay` game seconds.
  // An unknown name is logged and nothing is scheduled. Returns whether it was scheduled.
  bool invoke(std::string_view operation, float delay);
  // Calls the named operation of this component's class now. An unknown name is logged
  // and nothing runs; a destroyed component runs nothing. Returns whether it ran.
  bool invokeNow(std::string_view operation);
  void cancelInvoke(std::string_view operation);
  bool isInvoking(std::string_view operation) const;
  virtual const InvokeTable& invokeTable() const { return classInvokeTable(); }
  static const InvokeTable& classInvokeTable();

 protected:
  Component() = default;
  // Which per-frame calls this component wants; call it from the constructor.
  void setProcess(unsigned flags) { process_ = flags; }

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  unsigned process_ = kNone;
};

// ---- typed references in fields ----

template <class T>
RefSlot FieldVisitor::makeSlot(Ref<T>& r) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return RefSlot{"SceneObject", [&r](SceneObject* o) { r = o; return true; },
                   [&r]() -> SceneObject* { return r.get(); }};
  } else {
    return RefSlot{T::kTypeName,
                   [&r](SceneObject* o) {
                     if (!o) { r = nullptr; return true; }
                     T* c = o->getComponent<T>();
                     r = c;
                     return c != nullptr;
                   },
                   [&r]() -> SceneObject* { return r ? r->object() : nullptr; }};
  }
}

}  // namespace eng

// Inside a component class: its type name, written once.
#define VEL_TYPE(Class)                                         \
 public:                                                        \
  static constexpr const char* kTypeName = #Class;              \
  const char* typeName() const override { return kTypeName; }

// Inside a component class whose operations can be invoked by name; pair it with
// VEL_INVOKES in the source file.
#define VEL_INVOKABLE(Class)                                   \
 public:                                                        \
  static const ::eng::InvokeTable& classInvokeTable();          \
  const ::eng::InvokeTable& invokeTable() const override { return classInvokeTable(); }

// VEL_INVOKES(KestRoomManager, ::eng::Component, VEL_CALL(doSaveStep) VEL_CALL(other))
// The table links to the base class's table, so inherited operations are found too.
#define VEL_CALL(method) t.add(#method, [](::eng::Component* c) { static_cast<Self*>(c)->method(); });
#define VEL_INVOKES(Class, Base, calls)                         \
  const ::eng::InvokeTable& Class::classInvokeTable() {         \
    using Self = Class;                                         \
    static const ::eng::InvokeTable table = [] {                \
      ::eng::InvokeTable t(&Base::classInvokeTable());          \
      calls return t;                                           \
    }();                                                        \
    return table;                                               \
  }

#pragma once
// One-shot animation components. doPlay() animates (the subclasses say how) and calls
// playOver() at the end, which runs the callback; doEnd() jumps to the end pose at once
// (for a restored step); init() puts the start pose. The base class itself animates
// nothing.
//
// The callback is callBackFun (code) and, for scenes, the record "callBackFun"
// { "target": object, "method": operation } run through the first component of the target
// whose invoke table has the operation (as a button's onClick). The scene call runs first.
//
// doPlay(), init() and doEnd() can be invoked by name. A new doPlay() or a doEnd() stops a
// running animation of this component first (its callback does not run then).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"

// A scene-authored call of an operation on an object.
struct AnItemCall {
  eng::Ref<eng::SceneObject> target;
  std::string method;
  void fields(eng::FieldVisitor& v) {
    v.field("target", target);
    v.field("method", method);
  }
  bool isSet() const { return !method.empty() || target; }
};

class BaseAnItem : public eng::Component {
  VEL_TYPE(BaseAnItem)
  VEL_INVOKABLE(BaseAnItem)

 public:
  static constexpr float kDefaultTime = 1;

  std::function<void()> callBackFun;
  AnItemCall callBack;  // scene field "callBackFun"
  float time = kDefaultTime;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;

  virtual void doPlay();
  virtual void init();
  virtual void doEnd();
  // Runs the callback (scene call, then callBackFun), each when set.
  void playOver();

  // Whether an animation started by doPlay() is still running.
  bool isPlaying() const;

 protected:
  // Tweens of the running animation, stopped by stopAnimation().
  void track(eng::TweenHandle h);
  // Kills the running animation's tweens without their callbacks.
  void stopAnimation();
  // The object path for log lines.
  std::string where() const;

 private:
  std::vector<eng::TweenHandle> running_;
};

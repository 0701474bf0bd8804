#pragma once
// Keyframed animation of an object and its children: named states, each with one clip of
// curves, played one at a time, with trigger transitions between them.
//
// Scene fields:
//   "states": [ { "name", "speed": 1, "clip": { "length": s (> 0), "loop": false,
//                 "curves": [ { "path": "" (the animator's object) or "Child/Grandchild",
//                               "property": ..., "keys": [ { "t": s, "value": [x, y, z, w] } ] } ],
//                 "events": [ { "t": s, "method": "OnFadeComplete" } ] } } ]
//   "transitions": [ { "from": "" (any state, or none) or a state, "to": a state, "trigger" } ]
//   "defaultState": "" (the first state), "speed": 1, "playOnStart": true
//
// Properties: "localPosition", "localEulerAngles", "localScale" (xyz of the value),
// "active" (x > 0.5), "color" (MeshRenderer colour, rgba), "opacity" (MeshRenderer opacity, x),
// "float:NAME" (MeshRenderer::setFloat(NAME, x)), "color:NAME" (MeshRenderer::setColor(NAME,
// rgba)), "uiColor" (UiGraphic colour, rgba). Values are linear between keys and held before
// the first and after the last key. A curve whose path, property or target component is
// unknown is logged once and ignored. An event fires when the state's time passes it
// (previous < t <= now, each lap of a looping clip), in the frame update and in evaluate;
// a driver's sampleAt fires none.
//
// Curves are bound to their objects once the scene is in place (awake); each frame the
// animator only samples its bound curves. It advances itself each frame while enabled; speed 0
// freezes it and the pose holds. A pose that did not change since the last frame is not
// written again, so other code may move a held object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class MeshRenderer;
class UiGraphic;

struct AnimKey {
  float t = 0;
  Vec4 value{0.0f};
  void fields(FieldVisitor& v);
};

struct AnimCurve {
  std::string path;
  std::string property;
  std::vector<AnimKey> keys;
  void fields(FieldVisitor& v);
};

// At time t of its clip, the animator calls `method` on its own object: the first of the
// object's components that has the operation (Component::invokeNow).
struct AnimEvent {
  float t = 0;
  std::string method;
  void fields(FieldVisitor& v);
};

struct AnimClip {
  float length = 1;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;
  void fields(FieldVisitor& v);
};

struct AnimState {
  std::string name;
  float speed = 1;
  AnimClip clip;
  void fields(FieldVisitor& v);
};

struct AnimTransition {
  std::string from;  // "" = from any state (or from none)
  std::string to;
  std::string trigger;
  void fields(FieldVisitor& v);
};

class Animator : public Component {
  VEL_TYPE(Animator)

 public:
  Animator();

  // Scene data ("speed" is reached through speed() / setSpeed()).
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::string defaultState;
  bool playOnStart = true;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Plays a state from a normalised time (0 = its start, 1 = its end). Only layer 0 exists
  // (-1 is read as 0). An unknown state or layer logs a warning and changes nothing. The pose
  // is applied at the next evaluate or frame.
  void play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void setSpeed(float s) {
    speed_ = s;
    driven_ = false;
  }
  float speed() const { return speed_; }
  // A set trigger is looked at in the next frame: the first transition from the current state
  // (or from "") with that trigger plays its "to" state from 0, and the trigger is consumed.
  // A trigger no transition matches yet stays set. A name no transition uses is logged.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  // Advances the current state by dt * speed() * the state's speed, then applies the pose.
  // Triggers are not looked at here (only in the frame update).
  void evaluate(float dt);

  struct StateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool valid = false;
  };
  // normalizedTime keeps growing past 1 (a non-looping pose holds its end).
  StateInfo currentStateInfo(int layer = 0) const;
  bool hasState(std::string_view name) const;

  // ---- for drivers such as the timeline ----
  // Index of a state by name, or -1.
  int stateIndex(std::string_view name) const;
  int currentStateIndex() const { return current_; }
  // The current state's normalised time (0 without a state), without building a StateInfo.
  float currentNormalizedTime() const;
  // Puts state `index` (-1: the current one) at a normalised time and applies the pose now,
  // and holds the animator there: it stops advancing (and taking triggers) on its own until
  // play(), setSpeed(), setTrigger() or releaseDrive() hands control back.
  void sampleAt(int index, float normalizedTime);
  bool isDriven() const { return driven_; }
  void releaseDrive() { driven_ = false; }
  // Binds the curves again after `states` or `transitions` were changed from code.
  void rebind();
  bool isTriggerSet(std::string_view name) const;

  // What a property name means. Public for the tests and the scene checker.
  enum class Property : std::uint8_t {
    LocalPosition, LocalEulerAngles, LocalScale, Active,
    Color, Opacity, MaterialFloat, MaterialColor, UiColor
  };
  // False for an unknown name; `param` gets NAME of "float:NAME" / "color:NAME".
  static bool parseProperty(std::string_view text, Property& out, std::string& param);

 private:
  struct Binding {
    Property property;
    const AnimCurve* curve;      // into `states`; stable until rebind()
    Ref<SceneObject> target;
    Ref<MeshRenderer> mesh;
    Ref<UiGraphic> graphic;
    std::string param;           // NAME of float:/color:
  };
  struct BoundState {
    std::size_t first = 0, count = 0;  // bindings_[first, first + count)
    float length = 1;
  };
  struct BoundTransition {
    int from;  // -1: any
    int to;
    int trigger;  // index into triggerNames_
  };

  void ensureBound();
  void bind();
  void takeTriggers();
  // Fires the events of state `state` whose time lies in (from, to].
  void fireEvents(int state, double from, double to);
  void enter(int index, float seconds);
  void applyPose(bool force);
  static Vec4 sample(const std::vector<AnimKey>& keys, float t);
  float sampleTime() const;
  std::string where() const;

  std::vector<Binding> bindings_;
  std::vector<BoundState> stateBinds_;
  std::vector<BoundTransition> transitions_;
  std::vector<std::string> triggerNames_;
  std::vector<char> triggerSet_;  // one per trigger name
  int triggersPending_ = 0;
  float speed_ = 1;
  int current_ = -1;
  double time_ = 0;  // seconds into the current state
  int appliedState_ = -1;
  float appliedTime_ = -1;
  bool driven_ = false;
  bool isBound_ = false;
};

}  // namespace eng

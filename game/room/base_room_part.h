#pragma once
// A room part: one node of a chapter's room tree (the initial room, a wall, a cabinet...).
// It lists the go-to parts reachable from it and the action items that complete steps in
// it. Room scripts derive from it and react to finished steps with methods named
// "step" + n and "update" + n, found by name at run time.
//
// Ids: the initial room's id is the chapter number ("14"); go-to part i of part P is
// P + "_" + i; pop-up close-ups are "pop_" + i. idPath is the id split on "_" as integers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/method_table.h"
#include "game/room/base_touch_object.h"

class BaseActionItem;
class BaseRoomPart;
class Tesh_CameraPath;

// Reaction methods by name, each taking isNow.
using ReactionTable = eng::MethodTable<BaseRoomPart, bool>;

class BaseRoomPart : public BaseTouchObject {
  VEL_TYPE(BaseRoomPart)

 public:
  // ---- scene fields ----
  std::vector<eng::Ref<BaseRoomPart>> allGotoRoomPart;
  std::vector<eng::Ref<BaseActionItem>> allActionItem;
  eng::Ref<BaseActionItem> curAction;
  bool isPop = false;
  eng::Ref<BaseRoomPart> parentRoomPart;
  std::string id;
  std::vector<int> idPath;
  bool canOn = true;
  eng::Ref<eng::SceneObject> lookAtPoint;
  float lookAtDistance = 2;
  bool lockPitch = true;
  float pitchMin = 0, pitchMax = 40;
  float yMin = 0, yMax = 0;
  bool lockYaw = true;
  float yawMin = -45, yawMax = 45;
  float xMin = 0, xMax = 0;
  bool needLookDir = false;
  float dofStart = 10, dofEnd = 11;
  eng::Vec3 rot{0.0f};
  eng::Ref<eng::SceneObject> backTar;
  bool canBack = true;
  int tempTapIndex = -2;
  // The concrete class, for the lookup of reactions by name.
  std::string type;

  void fields(eng::FieldVisitor& v) override;

  // ---- tree ----
  void init(const std::string& id, BaseRoomPart* parent);
  void initPop(int index);
  void resetRot();
  BaseActionItem* findCurStep();

  // ---- virtual operations ----
  BaseTouchObject* onDown(const eng::Finger& f) override;
  virtual void ready() {}
  virtual void show() {}
  virtual void turnOff();
  virtual void turnOn();
  virtual void finishOneStep(int index, bool isNow);
  virtual void saveStep() {}
  virtual void step0(bool isNow) {}
  virtual void step1(bool isNow) {}
  virtual void step2(bool isNow) {}
  virtual void step3(bool isNow) {}
  virtual void step4(bool isNow) {}
  virtual void step5(bool isNow) {}
  virtual void step6(bool isNow) {}

  void turnOnAction();
  void initAction();
  void initGotoPart();
  // Runs "step" + stepIndex / "update" + stepIndex of the concrete class; a missing one is
  // logged as an error (and told to the missing-reaction listener) and play goes on.
  void doStep(int stepIndex, bool isNow);
  void doUpdate(int stepIndex, bool isNow);
  // Whether the concrete class has a reaction of this name: step0 .. step6 (virtuals of every
  // part), or an entry of its table or of a base class's table.
  bool hasReaction(std::string_view name) const { return reactions().find(name) != nullptr; }

  // For the scene checker. A part whose last step ends the chapter (its step must be the last
  // of the step list):
  virtual bool endsChapter() const { return false; }
  // The camera paths after which this script moves the camera itself, so they need no
  // hand-back to a room part at their end:
  virtual void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {}
  // Hears of every reaction doStep or doUpdate looks up and does not find (the part, and the
  // name, "step7" or "update3"), while the checker runs a chapter's steps. One listener at a
  // time; setting an empty one removes it. Returns the one it replaces.
  using MissingReactionListener = std::function<void(const BaseRoomPart& part, const std::string& reaction)>;
  static MissingReactionListener setMissingReactionListener(MissingReactionListener listener);

  // The reaction table of this class (room scripts declare their own with VEL_ROOM_SCRIPT).
  static const ReactionTable& classReactions();
  virtual const ReactionTable& reactions() const { return classReactions(); }
};

// Splits "14_0_2" into [14, 0, 2]; pieces that are not numbers count as 0.
std::vector<int> splitIdPath(const std::string& id);

// In a room-script class: its type name and its reaction table.
#define VEL_ROOM_SCRIPT(Class)                                             \
  VEL_TYPE(Class)                                                          \
 public:                                                                   \
  static const ::ReactionTable& classReactions();                          \
  const ::ReactionTable& reactions() const override { return classReactions(); }

// In the room script's source file, each reaction method written once:
//   VEL_REACTIONS(Room1402, BaseRoomPart, VEL_REACT(step0) VEL_REACT(update3))
#define VEL_REACT(method) t.add(#method, [](::BaseRoomPart* p, bool isNow) { static_cast<Self*>(p)->method(isNow); });
#define VEL_REACTIONS(Class, Base, reacts)                   \
  const ::ReactionTable& Class::classReactions() {           \
    using Self [[maybe_unused]] = Class;                     \
    static const ::ReactionTable table = [] {                \
      ::ReactionTable t(&Base::classReactions());            \
      reacts return t;                                       \
    }();                                                     \
    return table;                                            \
  }

#include "tools/scene_check/chapter_rules.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "engine/input/finger_input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/use_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tesh_camera_path.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/field_reader.h"
#include "tools/autoplay/gesture_table.h"

namespace scene_check {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The longest wait for the chapter to start (the controller's and room manager's delayed
// starts take 0.35 s), and the frames run after the walk for what the restores scheduled.
constexpr float kStartSeconds = 10;
constexpr int kFramesAfterWalk = 60;
// The live walk: after each step the game is given at least kLiveSettleSeconds and at most
// kLiveStepSeconds to be idle again (its scenes played, the gate open, the fingers on).
constexpr float kLiveSettleSeconds = 0.5f;
constexpr float kLiveStepSeconds = 60;

// The tool a step takes (GetItem), or -1.
int takenTool(BaseActionItem* a) {
  if (const GetItem* g = dynamic_cast<GetItem*>(a)) return g->itemIncex;
  return -1;
}

// The tool a step uses: a use-target's itemId, or the itemId field of another tool-drop
// target; -1 for a step that uses none.
int usedTool(BaseActionItem* a) {
  if (const UseItem* u = dynamic_cast<UseItem*>(a)) return u->itemId;
  if (dynamic_cast<ToolDropTarget*>(a)) return autoplay::FieldReader::read<int>(*a, "itemId").value_or(-1);
  return -1;
}

std::string joinSteps(const std::vector<int>& steps) {
  std::string out;
  for (std::size_t i = 0; i < steps.size(); ++i) out += (i ? ", " : "") + std::to_string(steps[i]);
  return out;
}

template <class T>
std::vector<T*> allInScene(const eng::World& world) {
  std::vector<T*> out;
  for (const auto& root : world.roots())
    for (T* t : root->getComponentsInChildren<T>(true)) out.push_back(t);
  return out;
}

// "part 14_0_2 (Room1402 at Room14/Court/Tower)"
std::string partName(const BaseRoomPart& p) {
  return "part " + (p.id.empty() ? std::string("(no id)") : p.id) + " (" + p.typeName() + " at " +
         p.object()->path() + ")";
}

// What to write so that a room script has a reaction.
std::string reactionAdvice(const BaseRoomPart& p, const std::string& reaction) {
  const std::string script = p.typeName();
  if (reaction.rfind("step", 0) == 0)
    return "no virtual " + reaction + " of BaseRoomPart and no VEL_REACT(" + reaction + ") in the VEL_REACTIONS of " +
           script + " or of a base class";
  return "no VEL_REACT(" + reaction + ") in the VEL_REACTIONS of " + script + " or of a base class";
}

ChapterProblem problemOf(const std::string& where, const char* rule, int step, int tool, const std::string& subject,
                         const std::string& what) {
  return {rule, step, tool, where + ": " + rule + ": " + subject + ": " + what};
}

// A reaction looked up by name and not found while the chapter's steps ran.
struct MissedReaction {
  std::string part, reaction, advice;
  int step = -1;  // the step being done, -1 outside any step
  bool restored = false, live = false;
};

// Hears of every reaction lookup that misses, for as long as it lives, and tells it to the
// step being done; the listener it replaced is put back when it goes.
class ReactionRecorder {
 public:
  ReactionRecorder()
      : previous_(BaseRoomPart::setMissingReactionListener(
            [this](const BaseRoomPart& part, const std::string& reaction) { heard(part, reaction); })) {}
  ~ReactionRecorder() { BaseRoomPart::setMissingReactionListener(std::move(previous_)); }
  ReactionRecorder(const ReactionRecorder&) = delete;
  ReactionRecorder& operator=(const ReactionRecorder&) = delete;

  // The step now being done (-1: none), and whether live.
  void at(int step, bool live) { step_ = step, live_ = live; }
  const std::vector<MissedReaction>& missed() const { return missed_; }

 private:
  void heard(const BaseRoomPart& part, const std::string& reaction) {
    const std::string name = partName(part);
    auto it = std::find_if(missed_.begin(), missed_.end(),
                           [&](const MissedReaction& m) { return m.part == name && m.reaction == reaction; });
    if (it == missed_.end()) {
      missed_.push_back({name, reaction, reactionAdvice(part, reaction)});
      it = missed_.end() - 1;
    }
    if (it->step < 0) it->step = step_;
    (live_ ? it->live : it->restored) = true;
  }

  BaseRoomPart::MissingReactionListener previous_;
  std::vector<MissedReaction> missed_;
  int step_ = -1;
  bool live_ = false;
};

// One check of one started chapter.
class Checker {
 public:
  Checker(eng::World& world, GameManager& gm, KestRoomManager& rm, std::string where, ReactionRecorder& recorder)
      : world_(world), gm_(gm), rm_(rm), where_(std::move(where)), recorder_(recorder) {
    for (const auto& ref : gm_.allStepArr) steps_.push_back(ref.get());
    for (std::size_t i = 0; i < steps_.size(); ++i) stepNames_.push_back(stepName(int(i)));
  }

  std::vector<ChapterProblem> problems;

  void closeUps() {
    const std::span<const ToolItem> table = ToolData::curToolArr;
    std::set<std::string> pops;
    for (const auto& ref : rm_.allPopRoom)
      if (const BaseRoomPart* p = ref.get()) pops.insert(p->object()->name());
    for (const ToolItem& t : table) {
      if (t.popRoomPartId.empty()) continue;  // the table gives this tool no close-up
      const std::string name(t.popRoomPartId);
      if (!pops.count(name))
        add(kRuleCloseUp, -1, t.itemid, toolName(t.itemid),
            "names close-up \"" + name + "\", which is not among the room manager's allPopRoom (" +
                popList() + ")");
    }
  }

  void handBacks() {
    std::set<const Tesh_CameraPath*> followed;
    for (const BaseRoomPart* part : allInScene<BaseRoomPart>(world_)) {
      std::vector<const Tesh_CameraPath*> out;
      part->pathsFollowedByCameraMove(out);
      followed.insert(out.begin(), out.end());
    }
    std::set<const BaseRoomPart*> tree;
    for (const auto& ref : rm_.allRoomPart) tree.insert(ref.get());
    for (const Tesh_CameraPath* path : allInScene<Tesh_CameraPath>(world_)) {
      if (followed.count(path)) continue;
      const std::string subject = "camera path " + path->object()->path();
      if (!path->EndGotoRoom)
        add(kRuleHandBack, -1, -1, subject,
            "gives the camera back to no room part at its end (EndGotoRoom is off), and no room script lists it "
            "in pathsFollowedByCameraMove");
      else if (!path->endGotoRoom)
        add(kRuleHandBack, -1, -1, subject, "has EndGotoRoom on but endGotoRoom names no room part");
      else if (!tree.count(path->endGotoRoom.get()))
        add(kRuleHandBack, -1, -1, subject,
            "hands the camera back to " + path->endGotoRoom->object()->path() +
                ", which is not a part of the room tree");
    }
  }

  // The walk through the step list, completing each step as a restore does.
  void walk() {
    std::map<const BaseActionItem*, int> first;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      const int si = int(i);
      BaseActionItem* a = steps_[i];
      if (!a) {
        add(kRuleStepList, si, -1, "step " + std::to_string(i), "the entry names no action item");
        continue;
      }
      if (auto [it, fresh] = first.emplace(a, si); !fresh) {
        add(kRuleStepList, si, -1, stepName(si), "is listed again (first as step " + std::to_string(it->second) + ")");
        continue;
      }
      if (!a->roomPart)
        add(kRuleStepList, si, -1, stepName(si),
            "is in no room part's allActionItem, so it is never turned on and its part never reacts");
      if (!a->hasFinish && !a->hasReady)
        add(kRuleStepOrder, si, -1, stepName(si),
            "not ready when its turn comes (no earlier step's restore makes it ready)");
      if (!a->hasFinish) partOrder(si, *a);
      stepReaction(si, *a);
      playable(si, *a);
      if (const int t = takenTool(a); t >= 0) takes_[t].push_back(si);
      if (const int t = usedTool(a); t >= 0) uses_.push_back({si, t});
      recorder_.at(si, false);
      a->finishStep(false);
      a->doSaveFinish();
      recorder_.at(-1, false);
    }
  }

  // The steps as the lines name them, and the reactions the walk reported as missing
  // (partName, reaction).
  struct Names {
    std::vector<std::string> steps;
    std::set<std::pair<std::string, std::string>> reported;
  };
  Names names() const { return {stepNames_, reported_}; }

  void tools() {
    const std::span<const ToolItem> table = ToolData::curToolArr;
    const int count = int(table.size());
    const std::string tableSize = "the chapter's tool table (" + std::to_string(count) + " tool" +
                                  (count == 1 ? "" : "s") + ")";
    std::set<int> used;
    for (const auto& [step, tool] : uses_) {
      used.insert(tool);
      if (tool >= count) {
        add(kRuleToolOrder, step, tool, stepName(step),
            "uses tool " + std::to_string(tool) + ", which " + tableSize + " does not have");
        continue;
      }
      const auto it = takes_.find(tool);
      if (it == takes_.end()) {
        add(kRuleToolOrder, step, tool, stepName(step), "uses tool " + std::to_string(tool) + ", which no step takes");
      } else if (it->second.front() > step) {
        add(kRuleToolOrder, step, tool, stepName(step),
            "uses tool " + std::to_string(tool) + " before step " + std::to_string(it->second.front()) + " takes it");
      }
    }
    for (const auto& [tool, at] : takes_)
      if (tool >= count)
        for (int step : at)
          add(kRuleToolsTaken, step, tool, stepName(step),
              "takes tool " + std::to_string(tool) + ", which " + tableSize + " does not have");
    for (const ToolItem& t : table) {
      const auto it = takes_.find(t.itemid);
      const std::vector<int> at = it == takes_.end() ? std::vector<int>{} : it->second;
      const int want = std::max(1, t.totalNum);
      if (int(at.size()) == want) continue;
      // A row without a close-up that nothing takes or uses is a spare row of the table.
      if (at.empty() && t.popRoomPartId.empty() && !used.count(t.itemid)) continue;
      std::string what = at.empty() ? std::string("no step takes it")
                                    : "it is taken " + std::to_string(at.size()) + " times (steps " + joinSteps(at) + ")";
      what += want == 1 ? ", not once" : ", not " + std::to_string(want) + " times (its pieces)";
      add(kRuleToolsTaken, at.empty() ? -1 : at.back(), t.itemid, toolName(t.itemid), what);
    }
  }

  void chapterEnd() {
    const int last = int(steps_.size()) - 1;
    for (const BaseRoomPart* part : allInScene<BaseRoomPart>(world_)) {
      if (!part->endsChapter()) continue;
      const BaseActionItem* item = nullptr;
      for (const auto& ref : part->allActionItem)
        if (ref) item = ref.get();
      const std::string partName = "part " + partId(part) + " (" + part->object()->path() + ")";
      if (!item) {
        add(kRuleChapterEnd, -1, -1, partName, "ends the chapter but has no action item");
        continue;
      }
      const auto it = std::find(steps_.begin(), steps_.end(), item);
      if (it == steps_.end()) {
        add(kRuleChapterEnd, -1, -1, partName,
            "ends the chapter, but its last item " + item->object()->path() + " is not in the step list");
        continue;
      }
      const int at = int(it - steps_.begin());
      if (at != last)
        add(kRuleChapterEnd, at, -1, stepName(at),
            "ends the chapter (its part's endsChapter), but is not the last step (" + std::to_string(last) + ")");
    }
  }

 private:
  // The part's reaction to the step: "step" + the item's index in its part's allActionItem.
  void stepReaction(int si, const BaseActionItem& a) {
    const BaseRoomPart* part = a.roomPart.get();
    if (!part) return;
    const std::string reaction = "step" + std::to_string(a.index);
    if (part->hasReaction(reaction)) return;
    reported_.insert({partName(*part), reaction});
    add(kRuleReaction, si, -1, stepNames_[std::size_t(si)],
        "its " + partName(*part) + " has no reaction " + reaction + " (" + reactionAdvice(*part, reaction) + ")");
  }

  // The autoplayer knows how to do the step, with hints and without skips.
  void playable(int si, const BaseActionItem& a) {
    if (autoplay::GestureTable::game().playable(a)) return;
    const std::string cls = a.typeName();
    if (a.gameType)
      add(kRuleAutoplay, si, -1, stepNames_[std::size_t(si)],
          "is a puzzle (gameType) whose class " + cls +
              " has no solver, so it cannot be played without skips (t.solver<" + cls +
              ">(...) in its folder's gesture file under tools/autoplay)");
    else
      add(kRuleAutoplay, si, -1, stepNames_[std::size_t(si)],
          "the autoplayer has no way to do it: its class " + cls +
              " has no gesture, is of no tap class and takes no tool (t.gesture<" + cls + ">(...), or t.tap<" + cls +
              ">() for a class done by a tap, in its folder's gesture file under tools/autoplay)");
  }

  // The hint of a part points at its first unfinished item: a step behind an unfinished
  // earlier item of its own part is never pointed at when its turn comes, and the hint stops.
  void partOrder(int si, const BaseActionItem& a) {
    const BaseRoomPart* part = a.roomPart.get();
    if (!part) return;
    for (std::size_t k = 0; k < part->allActionItem.size(); ++k) {
      const BaseActionItem* b = part->allActionItem[k].get();
      if (b == &a) return;
      if (!b || b->hasFinish) continue;
      const auto at = std::find(steps_.begin(), steps_.end(), b);
      const std::string later =
          at == steps_.end() ? std::string("not in the step list") : "step " + std::to_string(at - steps_.begin());
      add(kRuleStepOrder, si, -1, stepName(si),
          "comes before item #" + std::to_string(k) + " " + b->object()->path() + " of its own part (" + later +
              "), which the part's hint points at first");
      return;
    }
  }

  void add(const char* rule, int step, int tool, const std::string& subject, const std::string& what) {
    problems.push_back(problemOf(where_, rule, step, tool, subject, what));
  }
  static std::string partId(const BaseRoomPart* p) { return p->id.empty() ? std::string("(no id)") : p->id; }
  // "step 3 14_0_3#0 UseItemForTip (Chapter/Court/Lock)"
  std::string stepName(int i) const {
    const BaseActionItem* a = steps_[std::size_t(i)];
    std::string s = "step " + std::to_string(i);
    if (!a) return s;
    const BaseRoomPart* part = a->roomPart.get();
    s += " " + (part ? partId(part) + "#" + std::to_string(a->index) : std::string("(no part)"));
    return s + " " + a->typeName() + " (" + a->object()->path() + ")";
  }
  static std::string toolName(int id) { return "tool " + std::to_string(id); }
  std::string popList() const {
    std::string out;
    for (const auto& ref : rm_.allPopRoom)
      if (const BaseRoomPart* p = ref.get()) out += (out.empty() ? "" : ", ") + p->object()->name();
    return out.empty() ? "none" : out;
  }

  eng::World& world_;
  GameManager& gm_;
  KestRoomManager& rm_;
  std::string where_;
  ReactionRecorder& recorder_;
  std::vector<BaseActionItem*> steps_;
  std::vector<std::string> stepNames_;
  std::set<std::pair<std::string, std::string>> reported_;  // (partName, reaction) the walk reported
  std::map<int, std::vector<int>> takes_;     // tool -> the steps taking it, in order
  std::vector<std::pair<int, int>> uses_;     // (step, tool), in step order
};

// Puts back the process-wide state a chapter sets.
struct SavedGlobals {
  std::span<const ToolItem> tools = ToolData::curToolArr;
  eng::SettingsStore* store = SaveLocalData::store();
  ~SavedGlobals() {
    ToolData::curToolArr = tools;
    SaveLocalData::setStore(store);
  }
};

// A chapter scene built in a headless world of its own, with an empty settings store, and
// started.
class ChapterRun {
 public:
  ChapterRun(const nlohmann::json& doc, const std::string& where) : world_(platform_, &store_) {
    SaveLocalData::setStore(&store_);
    registerGameTypes();
    if (!world_.loader().build(doc, where)) return;
    world_.step(kFrame);  // awake and start: the room tree is built
    gm = world_.findComponent<GameManager>(true);
    rm = world_.findComponent<KestRoomManager>(true);
  }

  eng::World& world() { return world_; }
  bool hasChapter() const { return gm && rm && rm->initRoom && !gm->allStepArr.empty(); }

  // Runs frames until the chapter has started; why it did not, when it did not.
  std::optional<std::string> start() {
    for (float t = 0;; t += kFrame) {
      if (chapterHasStarted(gm.get(), rm.get())) return std::nullopt;
      if (t >= kStartSeconds)
        return "the chapter did not start within " + std::to_string(int(kStartSeconds)) + " s (" +
               (!rm->hasStarted() ? "its room manager" : "its chapter controller") + " never started)";
      world_.step(kFrame);
      // The scene may have ended its own chapter (a scene change), which ends the check.
      if (!gm || !rm) return std::string("the scene left its chapter while it started");
    }
  }

  // The player could act: the chapter's gate open and the fingers on.
  bool idle() { return gm && gm->allCanClick && world_.input().isOn(); }

  // Frames for at least `least` seconds, then until the game is idle, `most` seconds at most,
  // or until the scene leaves the chapter.
  void settle(float least, float most) {
    for (float t = 0; gm && t < most && (t < least || !idle()); t += kFrame) world_.step(kFrame);
  }

  eng::Ref<GameManager> gm;
  eng::Ref<KestRoomManager> rm;

 private:
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  eng::World world_;
};

// Every reaction lookup that missed while the steps ran, restored or live, besides the
// steps' own reactions (reported by the walk already).
void addMissedReactions(const ReactionRecorder& recorder, const Checker::Names& names, const std::string& where,
                        std::vector<ChapterProblem>& out) {
  for (const MissedReaction& m : recorder.missed()) {
    if (names.reported.count({m.part, m.reaction})) continue;
    const std::string subject = m.step >= 0 ? names.steps[std::size_t(m.step)] : std::string("outside the steps");
    const std::string when = m.restored && m.live ? "restored and live" : m.live ? "live only" : "restored only";
    const bool relay = m.reaction.rfind("update", 0) == 0;
    out.push_back(problemOf(where, kRuleReaction, m.step, -1, subject,
                            (relay ? "relays " + m.reaction + " to " : "looks up " + m.reaction + " of ") + m.part +
                                ", which has no such reaction (" + m.advice + "); seen " + when));
  }
}

// The chapter played once more, each step done live in turn (finishStep(true)) as soon as
// the game is idle after the one before, so that what the live reactions look up by name
// (after their camera flights and timelines too) is heard by the recorder.
void liveWalk(const nlohmann::json& doc, const std::string& where, ReactionRecorder& recorder) {
  recorder.at(-1, true);
  ChapterRun run(doc, where);
  if (!run.hasChapter() || run.start()) return;
  std::vector<eng::Ref<BaseActionItem>> steps(run.gm->allStepArr.begin(), run.gm->allStepArr.end());
  for (std::size_t i = 0; i < steps.size() && run.gm; ++i) {
    run.settle(0, kLiveStepSeconds);
    BaseActionItem* a = steps[i].get();
    if (!run.gm || !a || a->hasFinish) continue;
    recorder.at(int(i), true);
    a->finishStep(true);
    run.settle(kLiveSettleSeconds, kLiveStepSeconds);
  }
  recorder.at(-1, true);
}

}  // namespace

std::vector<std::string> ChapterReport::lines() const {
  std::vector<std::string> out;
  for (const ChapterProblem& p : problems) out.push_back(p.line);
  return out;
}

ChapterReport checkChapter(const nlohmann::json& doc, const std::string& where) {
  ChapterReport report;
  SavedGlobals saved;
  ReactionRecorder recorder;
  Checker::Names names;
  {
    ChapterRun run(doc, where);
    if (!run.hasChapter()) return report;
    report.hasChapter = true;
    if (const std::optional<std::string> why = run.start()) {
      report.problems.push_back({kRuleStart, -1, -1, where + ": " + kRuleStart + ": " + *why});
      return report;
    }
    Checker c(run.world(), *run.gm, *run.rm, where, recorder);
    c.closeUps();
    c.handBacks();
    c.walk();
    c.tools();
    c.chapterEnd();
    // What the restores scheduled runs too (a fault there shows in the log).
    for (int i = 0; i < kFramesAfterWalk && run.gm; ++i) run.world().step(kFrame);
    report.problems = std::move(c.problems);
    names = c.names();
  }
  liveWalk(doc, where, recorder);
  addMissedReactions(recorder, names, where, report.problems);
  return report;
}

ChapterReport checkChapterText(const std::string& text, const std::string& where) {
  const eng::SceneParse parsed = eng::SceneParser::parse(text, where);
  if (!parsed.doc) return {};
  return checkChapter(*parsed.doc, where);
}

}  // namespace scene_check

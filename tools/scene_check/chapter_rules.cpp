#include "tools/scene_check/chapter_rules.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>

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

namespace scene_check {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The longest wait for the chapter to start (the controller's and room manager's delayed
// starts take 0.35 s), and the frames run after the walk for what the restores scheduled.
constexpr float kStartSeconds = 10;
constexpr int kFramesAfterWalk = 60;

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

// One check of one started chapter.
class Checker {
 public:
  Checker(eng::World& world, GameManager& gm, KestRoomManager& rm, std::string where)
      : world_(world), gm_(gm), rm_(rm), where_(std::move(where)) {
    for (const auto& ref : gm_.allStepArr) steps_.push_back(ref.get());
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
      if (const int t = takenTool(a); t >= 0) takes_[t].push_back(si);
      if (const int t = usedTool(a); t >= 0) uses_.push_back({si, t});
      a->finishStep(false);
      a->doSaveFinish();
    }
  }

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
    problems.push_back({rule, step, tool, where_ + ": " + rule + ": " + subject + ": " + what});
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
  std::vector<BaseActionItem*> steps_;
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

}  // namespace

std::vector<std::string> ChapterReport::lines() const {
  std::vector<std::string> out;
  for (const ChapterProblem& p : problems) out.push_back(p.line);
  return out;
}

ChapterReport checkChapter(const nlohmann::json& doc, const std::string& where) {
  ChapterReport report;
  SavedGlobals saved;
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  eng::HeadlessPlatform platform;
  eng::World world(platform, &store);
  registerGameTypes();
  if (!world.loader().build(doc, where)) return report;
  world.step(kFrame);  // awake and start: the room tree is built

  eng::Ref<GameManager> gm(world.findComponent<GameManager>(true));
  eng::Ref<KestRoomManager> rm(world.findComponent<KestRoomManager>(true));
  if (!gm || !rm || !rm->initRoom || gm->allStepArr.empty()) return report;
  report.hasChapter = true;

  for (float t = 0;; t += kFrame) {
    if (chapterHasStarted(gm.get(), rm.get())) break;
    if (t >= kStartSeconds) {
      report.problems.push_back({kRuleStart, -1, -1,
                                 where + ": " + kRuleStart + ": the chapter did not start within " +
                                     std::to_string(int(kStartSeconds)) + " s (" +
                                     (!rm->hasStarted() ? "its room manager" : "its chapter controller") +
                                     " never started)"});
      return report;
    }
    world.step(kFrame);
    // The scene may have ended its own chapter (a scene change), which ends the check.
    if (!gm || !rm) {
      report.problems.push_back(
          {kRuleStart, -1, -1, where + ": " + kRuleStart + ": the scene left its chapter while it started"});
      return report;
    }
  }

  Checker c(world, *gm, *rm, where);
  c.closeUps();
  c.handBacks();
  c.walk();
  c.tools();
  c.chapterEnd();
  report.problems = std::move(c.problems);
  // What the restores scheduled runs too (a fault there shows in the log).
  for (int i = 0; i < kFramesAfterWalk && gm; ++i) world.step(kFrame);
  return report;
}

ChapterReport checkChapterText(const std::string& text, const std::string& where) {
  const eng::SceneParse parsed = eng::SceneParser::parse(text, where);
  if (!parsed.doc) return {};
  return checkChapter(*parsed.doc, where);
}

}  // namespace scene_check

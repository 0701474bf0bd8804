#pragma once
// The chapter rules of the scene checker: what a chapter scene must hold so that it can be
// played through and restored. A scene has a chapter when it has a room manager with an
// initial room and a chapter controller with a step list.
//
// The scene is built in a headless world of its own with an empty settings store (a fresh
// data folder), and started: the room tree built, every part's and item's ready() run, the
// (empty) saved progress replayed and the initial room turned on. Then:
//   close-up     every close-up a tool of the chapter's tool table names (ToolData::curToolArr
//                as the initial room selected it) is an object of the room manager's
//                allPopRoom; a row that names none opens no close-up, as its table says;
//   hand-back    every camera path gives the camera back to a room part of the tree at its end
//                (EndGotoRoom with endGotoRoom), unless a room script lists it in
//                pathsFollowedByCameraMove (the script moves the camera itself);
//   step list    every entry is an action item of some room part, listed once;
//   step order   walking the step list in order, every step is ready (hasReady) when its turn
//                comes, and every earlier item of its own part is finished by then (a part's
//                hint points at its first unfinished item); it is then completed as a restore
//                completes it (finishStep(false) and doSaveFinish), which runs the room
//                scripts' restore reactions, and the walk goes on;
//   tool order   every use of a tool (UseItem and UseItemForTip, or any other tool-drop target
//                by its itemId) comes after a step that takes it (GetItem);
//   tools taken  every tool of the table is taken exactly once (as many times as its pieces);
//                a row with no close-up that no step takes or uses is a spare row of the table;
//   chapter end  the last item of a part whose endsChapter() is true is the last step;
//   autoplay     the autoplayer has a way to do every step (tools/autoplay/gesture_table.h): a
//                puzzle (gameType) a solver for its class; any other item a gesture for its
//                class, a tap class it is of (DownItem, GetItem and their subclasses), or a
//                tool to drag onto it (a tool-drop target);
//   reaction     every step's part has its reaction "step" + the item's index in the part's
//                allActionItem (step0 .. step6 are virtuals of every part, a further one an
//                entry of its VEL_REACTIONS), and every reaction the room scripts look up
//                while the steps run (an "update" + n relayed to a part by its id) is in the
//                table of the part it reaches. The relays are heard as they happen, both when
//                the walk above restores the steps and in a second walk in a fresh world of
//                the same scene, where each step is done live (finishStep(true)) once the
//                game is idle after the one before, its scenes played to their end; so a
//                relay made only after a live camera flight is heard too.
//
// Each problem is one line: "<scene>: <rule>: <step, tool or object>: <what is wrong>", e.g.
//   chapter14.json: step order: step 33 14_0_6#0 DownItem (Room14/Court/Tablets/Gate): not ready
//   when its turn comes (no earlier step's restore makes it ready)
//   chapter14.json: reaction: step 33 14_0_6#0 DownItem (Courtyard/TabletWall/Gate/Boss): relays
//   update3 to part 14_0 (Room140 at Courtyard), which has no such reaction (no
//   VEL_REACT(update3) in the VEL_REACTIONS of Room140 or of a base class); seen restored and live
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scene_check {

// The rule names, as the lines print them.
inline constexpr const char* kRuleStart = "chapter start";
inline constexpr const char* kRuleCloseUp = "close-up";
inline constexpr const char* kRuleHandBack = "hand-back";
inline constexpr const char* kRuleStepList = "step list";
inline constexpr const char* kRuleStepOrder = "step order";
inline constexpr const char* kRuleToolOrder = "tool order";
inline constexpr const char* kRuleToolsTaken = "tools taken";
inline constexpr const char* kRuleChapterEnd = "chapter end";
inline constexpr const char* kRuleReaction = "reaction";
inline constexpr const char* kRuleAutoplay = "autoplay";

struct ChapterProblem {
  std::string rule;  // one of the kRule names
  int step = -1;     // the step's index in the step list; -1 when it is not about one step
  int tool = -1;     // the tool's id when it is about one tool, else -1
  std::string line;  // the whole line, starting with the scene's name
};

struct ChapterReport {
  bool hasChapter = false;  // false: not a chapter scene, no rule applied
  std::vector<ChapterProblem> problems;
  std::vector<std::string> lines() const;
};

// The rules on a parsed scene document; `where` names the scene in the lines. The worlds it
// builds (one for each walk) are its own, and the process-wide state a chapter sets (the
// settings store of the game state, the running chapter's tool table) and the room parts'
// missing-reaction listener are put back when it returns.
ChapterReport checkChapter(const nlohmann::json& doc, const std::string& where);
// The same for a scene text (comments allowed); text that is not a scene has no chapter.
ChapterReport checkChapterText(const std::string& text, const std::string& where);

}  // namespace scene_check

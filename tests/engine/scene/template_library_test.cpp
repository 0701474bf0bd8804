/*
 * Builds libraries of JSON templates and checks how expand merges a template with those it is
 * built on, and how cycleOf describes a loop. Every expand call takes a work counter and a limit,
 * so the tests can bound the cost of a merge as well as its result. A null expansion means the
 * limit was passed or the template is on a cycle; lesser trouble comes back in the problems of a
 * non-null one. Merged results are kept between calls and have to follow a later add of the same
 * name.
 */
#include "engine/scene/template_library.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace eng {
namespace {

using nlohmann::json;
// No count can exceed this value, so a call given it stops only for a cycle.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

std::string t(int i) { return "T" + std::to_string(i); }

// T0 with a component and a child; T1 .. T(n-1) each built on the one before, each setting
// its own level.
TemplateLibrary chain(int n) {
  // T0 is added even when n is 0 or 1. Only T0 sets speed and only the last level survives, so
  // T(n-1) must end up with speed 4 and level n - 1.
  TemplateLibrary lib;
  lib.add(t(0),
          json{{"name", "T0"},
               {"components", {{{"type", "Probe"}, {"fields", {{"speed", 4}, {"level", 0}}}}}},
               {"children", {{{"name", "Knob"}}}}},
          "chain.json");
  for (int i = 1; i < n; ++i)
    lib.add(t(i),
            json{{"template", t(i - 1)},
                 {"name", t(i)},
                 {"components", {{{"type", "Probe"}, {"fields", {{"level", i}}}}}}},
            "chain.json");
  return lib;
}

TEST(TemplateLibrary, ALongChainMergesDownToItsFirstTemplateForItsOwnSize) {
  constexpr int n = 10000;
  TemplateLibrary lib = chain(n);
  std::size_t work = 0;
  // Ten thousand bases deep, the merge must also not depend on one nested call per template
  // fitting on the stack.
  const TemplateLibrary::Expansion* top = lib.expand(t(n - 1), work, kNoLimit);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->problems.empty());
  EXPECT_FALSE(top->object.contains("template"));
  EXPECT_EQ(top->object["name"], t(n - 1));
  ASSERT_EQ(top->object["components"].size(), 1u);  // one component, merged by type
  EXPECT_EQ(top->object["components"][0]["fields"], (json{{"speed", 4}, {"level", n - 1}}));
  EXPECT_EQ(top->object["children"], (json{{{"name", "Knob"}}}));
  // Each body once, plus a kept copy every kKeepEvery templates: a few times the chain's size.
  const std::size_t chainValues = 12 * n;
  // The bound is 3 * 120000 = 360000. Merging the chain from T0 again for each template would take
  // about 50 million body merges.
  EXPECT_LT(work, 3 * chainValues) << work;

  // A template in the middle: at most kKeepEvery bodies from a kept one.
  work = 0;
  const TemplateLibrary::Expansion* middle = lib.expand(t(n / 2 + 7), work, kNoLimit);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->object["components"][0]["fields"]["level"], n / 2 + 7);
  EXPECT_LT(work, 20 * TemplateLibrary::kKeepEvery) << work;
  // Asked again: kept, nothing merged.
  work = 0;
  // The same pointer must come back: the kept expansion itself, not an equal copy. The counter was
  // set back to 0 so that it covers this call alone.
  EXPECT_EQ(lib.expand(t(n / 2 + 7), work, kNoLimit), middle);
  EXPECT_EQ(work, 0u);
}

TEST(TemplateLibrary, AnExpansionPastItsLimitStops) {
  TemplateLibrary lib = chain(3000);
  std::size_t work = 0;
  EXPECT_EQ(lib.expand(t(2999), work, 5000), nullptr);
  // The counter ends above the limit, as work is counted before the stop. This also shows that the
  // null came from the limit and not from a refusal at the start.
  EXPECT_GT(work, 5000u);
  work = 0;
  EXPECT_NE(lib.expand(t(2999), work, kNoLimit), nullptr);  // nothing half-made was kept
}

TEST(TemplateLibrary, CyclesAreFoundThroughBasesAndChildrenAndNamedShortly) {
  const struct {
    const char* label;
    json templates;          // name -> body
    std::string asked;       // the template asked for
    std::string cycle;       // what cycleOf tells ("" for none)
    std::string problem;     // the first problem of its expansion, when it has one
  } cases[] = {
      {"built on itself", json{{"A", {{"template", "A"}}}}, "A", "A -> A", ""},
      {"built on each other", json{{"Ping", {{"template", "Pong"}}}, {"Pong", {{"template", "Ping"}}}}, "Ping",
       "Ping -> Pong -> Ping", ""},
      {"a child of its own kind", json{{"Shelf", {{"children", {{{"template", "Shelf"}, {"name", "Upper"}}}}}}},
       "Shelf", "Shelf -> Shelf", ""},
      {"through a child and a base",
       json{{"Room", {{"children", {{{"template", "Door"}}}}}}, {"Door", {{"template", "Room"}}}}, "Door",
       "Door -> Room -> Door", ""},
      {"built on a cycle, not on it", json{{"Lamp", {{"template", "Ping"}}}, {"Ping", {{"template", "Pong"}}},
                                           {"Pong", {{"template", "Ping"}}}},
       "Lamp", "", "templates form a cycle: Ping -> Pong -> Ping"},
      {"no cycle: a base used twice", json{{"Part", json::object()}, {"Desk", {{"template", "Part"}, {"children", {{{"template", "Part"}}}}}}},
       "Desk", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TemplateLibrary lib;
    // Items come in key order, so "Lamp" is added before "Ping" and "Ping" before "Pong". Adding
    // therefore has to accept a base that is not there yet; names are resolved when asked for.
    for (auto& [name, body] : c.templates.items()) lib.add(name, body, "c.json");
    EXPECT_EQ(lib.cycleOf(c.asked), c.cycle);
    std::size_t work = 0;
    const TemplateLibrary::Expansion* e = lib.expand(c.asked, work, kNoLimit);
    if (!c.cycle.empty()) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    // A template that only leads into a cycle still expands, with the cycle as a problem. Only
    // members of the cycle give null.
    ASSERT_NE(e, nullptr);
    if (c.problem.empty())
      EXPECT_TRUE(e->problems.empty());
    else
      EXPECT_EQ(e->problems, std::vector<std::string>{c.problem});
  }
}

TEST(TemplateLibrary, ARingOfThousandsIsOneCycleToldInShort) {
  constexpr int n = 5000;
  TemplateLibrary lib;
  // The remainder closes the ring: Ring4999 is built on Ring(5000 % 5000), which is Ring0.
  for (int i = 0; i < n; ++i) lib.add("Ring" + std::to_string(i), json{{"template", "Ring" + std::to_string((i + 1) % n)}}, "r.json");
  EXPECT_EQ(lib.cycleOf("Ring0"),
            "Ring0 -> Ring1 -> Ring2 -> Ring3 -> Ring4 -> Ring5 -> Ring6 -> Ring7 -> ... -> Ring0 (a cycle of 5000 "
            "templates)");
  // Every member is on it; one description serves them all.
  for (int i : {1, 777, n - 1}) EXPECT_FALSE(lib.cycleOf("Ring" + std::to_string(i)).empty()) << i;
  std::size_t work = 0;
  EXPECT_EQ(lib.expand("Ring42", work, kNoLimit), nullptr);
}

// Each add of "Base" must drop what was merged from its old body, including the kept expansion of
// "Top", or the second expand would still show layer 1. The last add turns a working pair into a
// cycle, so earlier cycle answers cannot be kept either.
TEST(TemplateLibrary, AReplacedTemplateChangesWhatIsBuiltOnIt) {
  TemplateLibrary lib;
  lib.add("Base", json{{"name", "Base"}, {"layer", 1}}, "a.json");
  lib.add("Top", json{{"template", "Base"}, {"name", "Top"}}, "a.json");
  std::size_t work = 0;
  EXPECT_EQ(lib.expand("Top", work, kNoLimit)->object["layer"], 1);
  lib.add("Base", json{{"name", "Base"}, {"layer", 5}}, "b.json");
  EXPECT_EQ(lib.expand("Top", work, kNoLimit)->object["layer"], 5);
  EXPECT_EQ(lib.fileOf("Base"), "b.json");
  lib.add("Base", json{{"template", "Top"}}, "c.json");  // now a cycle
  EXPECT_EQ(lib.cycleOf("Top"), "Top -> Base -> Top");
  EXPECT_EQ(lib.expand("Top", work, kNoLimit), nullptr);
}

}  // namespace
}  // namespace eng

/*
 * Runs the command-line parser in-process on small argument lists and checks three results:
 * whether it accepts them, what it stores, and what it reports as the problem. Each test hands its
 * arguments to one helper, which builds the argc/argv pair, and then reads the options and the
 * problem text the parser filled in. Most tests are tables whose rows pair arguments with the
 * expected outcome.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool parse(std::vector<std::string> args, AppOptions& out, std::string& problem) {
  // The program name takes argv[0], as in a real start. It goes in before the pointers are
  // collected, because inserting moves the strings they would point to.
  args.insert(args.begin(), "vellamar");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(int(argv.size()), argv.data(), out, problem);
}

TEST(AppOptions, APackServerAddressIsCheckedAndEndsInASlash) {
  struct Case {
    const char* url;
    bool ok;
    const char* stored;
  } cases[] = {
      {"http://127.0.0.1:8080/packs/", true, "http://127.0.0.1:8080/packs/"},
      {"https://packs.example.org/v1", true, "https://packs.example.org/v1/"},
      {"ftp://host/packs/", false, ""},
      {"file:///etc/", false, ""},
      {"127.0.0.1:8080/packs/", false, ""},
      {"http://host/pa cks/", false, ""},
      {"http://host/\"x", false, ""},
      {"http://host/a\nb", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Fresh options for each row, so a value stored by an accepted row cannot show up in a later
    // one.
    AppOptions opt;
    std::string problem;
    EXPECT_EQ(parse({"--pack-url", c.url}, opt, problem), c.ok) << problem;
    // Compared for refused rows too: a bad address must leave the field empty.
    EXPECT_EQ(opt.packUrl, c.stored);
    if (!c.ok) {
      EXPECT_NE(problem.find("--pack-url"), std::string::npos);
    }
  }
}

TEST(AppOptions, TheConfigurationServerAndTheApplicationCode) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* server;
    const char* code;
  } cases[] = {
      {{"--server", "http://127.0.0.1:9000/telemetry"}, true, "http://127.0.0.1:9000/telemetry/", ""},
      {{"--server", "file:///tmp/x"}, false, "", ""},
      {{"--app-code", "com.example.game"}, true, "", "com.example.game"},
      {{"--app-code", "game"}, false, "", ""},
      {{"--app-code", "com..game"}, false, "", ""},
      {{"--app-code", "com.example/../x"}, false, "", ""},
      {{"--app-code", "com.1example"}, false, "", ""},
  };
  for (const Case& c : cases) {
    // back() needs a non-empty list, so a row must carry at least one argument.
    SCOPED_TRACE(c.args.back());
    AppOptions opt;
    std::string problem;
    EXPECT_EQ(parse(c.args, opt, problem), c.ok) << problem;
    EXPECT_EQ(opt.serverUrl, c.server);
    EXPECT_EQ(opt.appCode, c.code);
  }
}

TEST(AppOptions, WithoutAnySceneTheWindowStartsAtTheLogoButHeadlessNeedsOne) {
  AppOptions opt;
  std::string problem;
  ASSERT_TRUE(parse({}, opt, problem));
  EXPECT_TRUE(opt.scene.empty());
  EXPECT_TRUE(opt.packUrl.empty());
  // The same options again, their scene still empty after the first parse, so --headless has none
  // to use.
  EXPECT_FALSE(parse({"--headless"}, opt, problem));
}

TEST(AppOptions, TheLookNamesAPartOrCloseUpAndNeedsTheWindow) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* look;
  };
  const Case cases[] = {
      {{"--scene", "chapter14", "--look", "14_0_2"}, true, "14_0_2"},
      {{"--scene", "chapter14", "--look", "pop4"}, true, "pop4"},
      {{"--scene", "chapter14", "--look", "../14_0"}, false, ""},
      {{"--scene", "chapter14", "--look", "14 0"}, false, ""},
      {{"--scene", "chapter14", "--look", ""}, false, ""},
      {{"--headless", "--scene", "chapter14", "--look", "14_0"}, false, "14_0"},
      {{"--autoplay", "chapter14", "--look", "14_0"}, false, "14_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    AppOptions opt;
    std::string problem;
    EXPECT_EQ(parse(c.args, opt, problem), c.ok) << problem;
    // The stored look is compared only for accepted rows. The last two rows carry a well-formed
    // name, 14_0, and are refused for the mode they ask for.
    if (c.ok) {
      EXPECT_EQ(opt.look, c.look);
    } else {
      EXPECT_NE(problem.find("--look"), std::string::npos) << problem;
    }
  }
}

}  // namespace

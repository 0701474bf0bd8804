// The telemetry settings: defaults, the settings file, and the addresses that may be used.
#include "game/services/telemetry_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Level = eng::log::Level;

TEST(TelemetrySettings, DefaultsKeepEverythingLocal) {
  const TelemetrySettings s;
  EXPECT_FALSE(s.enabled());
  EXPECT_EQ(s.AppName, "vellamar");
  EXPECT_EQ(s.playcodestr, "com.tarnwell.vellamar");
  EXPECT_EQ(s.JsonVer, "102");
  EXPECT_EQ(s.UserType, "AN");
  EXPECT_FALSE(s.AppVer.empty());
  EXPECT_EQ(s.levelLogAddress(), "");
}

// A refused or mistyped value costs only its own key: with loginUrl 5 and appName "vm", the
// address stays empty but the name becomes "vm". A file that is no JSON object leaves every
// checked field at its default.
TEST(TelemetrySettings, TheFileSetsAddressesAndIdentity) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    const char* loginUrl;
    const char* levelLog;
    const char* appName;
    const char* appCode;
    const char* warned;  // "" when nothing is warned
  };
  const Case cases[] = {
      {"no file", nullptr, "", "", "vellamar", "com.tarnwell.vellamar", ""},
      {"the login address only", R"({"loginUrl":"https://cfg.example/api/"})", "https://cfg.example/api/",
       "https://cfg.example/api/LevelLog/", "vellamar", "com.tarnwell.vellamar", ""},
      {"a login address without its slash", R"({"loginUrl":"https://cfg.example/api"})", "https://cfg.example/api",
       "https://cfg.example/api/LevelLog/", "vellamar", "com.tarnwell.vellamar", ""},
      {"every key, and one unknown",
       R"({"loginUrl":"https://a.example/","levelLogUrl":"https://b.example/log","appName":"vm","appCode":"org.x.vm","x":1})",
       "https://a.example/", "https://b.example/log", "vm", "org.x.vm", ""},
      {"http to this machine", R"({"loginUrl":"http://127.0.0.1:8080/"})", "http://127.0.0.1:8080/",
       "http://127.0.0.1:8080/LevelLog/", "vellamar", "com.tarnwell.vellamar", ""},
      {"http elsewhere", R"({"loginUrl":"http://cfg.example/api/"})", "", "", "vellamar", "com.tarnwell.vellamar",
       "is refused"},
      {"a value of the wrong kind", R"({"loginUrl":5,"appName":"vm"})", "", "", "vm", "com.tarnwell.vellamar",
       "\"loginUrl\" is not a text"},
      {"not JSON", "loginUrl=https://a.example/", "", "", "vellamar", "com.tarnwell.vellamar", "is not a JSON object"},
      {"a list", "[]", "", "", "vellamar", "com.tarnwell.vellamar", "is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vtest::TempFolder dir("vel_telemetry");
    ASSERT_TRUE(dir.ok());
    if (c.file) dir.write("telemetry.json", c.file);
    // Must exist before load runs, since the warnings come from the load.
    vtest::LogCapture log;
    const TelemetrySettings s = TelemetrySettings::load(dir.path());
    EXPECT_EQ(s.loginUrl, c.loginUrl);
    EXPECT_EQ(s.levelLogAddress(), c.levelLog);
    // There is no separate switch: a non-empty login address is what enables telemetry.
    EXPECT_EQ(s.enabled(), *c.loginUrl != '\0');
    EXPECT_EQ(s.AppName, c.appName);
    EXPECT_EQ(s.playcodestr, c.appCode);
    // An empty entry demands that nothing at all is warned, so the unknown key "x" has to pass
    // silently.
    if (*c.warned)
      EXPECT_TRUE(log.hasAt(Level::Warning, c.warned)) << log.joined();
    else
      EXPECT_TRUE(log.warnings().empty()) << log.joined();
  }
}

TEST(TelemetrySettings, AcceptableAddresses) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://cfg.example/api/", true},
      {"https://cfg.example:8443/", true},
      {"http://127.0.0.1:5000/api/", true},
      {"http://localhost/", true},
      {"http://[::1]:9000/", true},
      {"http://cfg.example/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost@evil.example/", false},
      {"https://user@cfg.example/", false},
      {"ftp://cfg.example/", false},
      {"cfg.example/api", false},
      {"https://", false},
      {"https://cfg.example/a b", false},
      {"https://cfg.example/\r\nX: y", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(TelemetrySettings::acceptableUrl(c.url), c.ok);
  }
}

}  // namespace

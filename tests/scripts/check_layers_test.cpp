// The layer check of `make test` on a small tree of its own: each kind of include that
// crosses a line is named with its file and line, and what keeps to its layer passes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the real layer script through bash, once per case, on a temporary tree holding the one file
// under test. A case that crosses a line must end with exit code 1 and a message naming file, rule
// and line. A case that keeps to its layer must end with 0.
const std::string kScript = std::string(VELLAMAR_SOURCE_DIR) + "/scripts/check-layers.sh";

struct LayerCase {
  const char* file;
  const char* text;
  const char* says;  // "" when it keeps to its layer
};

TEST(CheckLayers, EveryIncludeThatCrossesALineIsNamed) {
  // The verdict depends on where the including file lies, not on the include alone: sqlite3.h is
  // reported in engine/scene but passes in engine/store. For tiny_gltf.h even the folder is too
  // coarse, as engine/render/model_loader.cpp may include it and surface_raycast.cpp beside it may
  // not.
  const LayerCase cases[] = {
      {"engine/scene/a.cpp", "#include \"game/core/kest_data.h\"", "the engine includes the game"},
      {"engine/ui/b.h", "#include \"tools/autoplay/autoplay.h\"", "the engine includes the game, a tool or the app"},
      {"game/core/c.cpp", "#include \"game/chapters/ch14/room_140.h\"", "the game's base includes a chapter"},
      {"game/chapters/ch15/d.cpp", "#include \"game/chapters/ch14/room_140.h\"", "chapter ch15 includes chapter ch14"},
      {"game/test_rooms/t.cpp", "#include \"game/chapters/ch14/room_140.h\"", "chapter test_rooms includes chapter ch14"},
      {"game/frontend/u.cpp", "#include \"game/test_rooms/test_rooms.h\"", "the game's base includes a chapter"},
      {"game/room/e.cpp", "#include <SDL2/SDL.h>", "SDL or OpenGL is included outside its folders"},
      {"engine/scene/f.cpp", "#include <sqlite3.h>", "SQLite is included outside its folders"},
      {"game/services/g.cpp", "#include <curl/curl.h>", "curl is included outside its folders"},
      {"tools/autoplay/h.cpp", "#include <zip.h>", "libzip is included outside its folders"},
      {"engine/render/surface_raycast.cpp", "#include <tiny_gltf.h>", "tinygltf or stb is included outside its folders"},
      {"engine/render/gl/gl_model_cache.cpp", "#include <stb_image.h>", "tinygltf or stb is included outside its folders"},
      {"engine/render/model_loader.cpp", "#include <tiny_gltf.h>", ""},
      {"game/chapters/ch15/ok.cpp", "#include \"game/chapters/ch15/room_150.h\"", ""},
      {"game/chapters/ch15/base.cpp", "#include \"game/room/base_room_part.h\"", ""},
      {"engine/store/sqlite_store.cpp", "#include <sqlite3.h>", ""},
      {"engine/platform/sdl/w.cpp", "  #  include <SDL2/SDL.h>", ""},
      {"tools/autoplay/i.cpp", "#include \"game/chapters/ch14/room_140.h\"", ""},
      {"game/register_game.cpp", "#include \"game/chapters/ch14/register_ch14.h\"", ""},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.file);
    vtest::TempFolder tree("vellamar_layers");
    // Gives each tree a game folder with a harmless header, even when the case's own file lies in
    // engine or tools.
    tree.write("game/core/kest_data.h", "#pragma once\n");
    tree.write(c.file, std::string("// one include\n") + c.text + "\n");
    // Error output is merged in, so the message is found whichever stream the script writes to.
    const vtest::RunResult r = vtest::run("bash " + vtest::quoted(kScript) + " " + vtest::quoted(tree.path()) + " 2>&1");
    if (!*c.says) {
      EXPECT_EQ(r.exitCode, 0) << r.out;
      continue;
    }
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // The text is searched for as a substring, so a case may give just the start of a message, as
    // the first one does with "the engine includes the game".
    EXPECT_NE(r.out.find(std::string("layers: ") + c.file + ": " + c.says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(line 2: "), std::string::npos) << r.out;
  }
}

}  // namespace

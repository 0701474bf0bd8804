/*
 * Feeds small hand-made files to readPngSize and checks the size it returns or the reason it gives
 * for refusing. The cases run from a good header to damage at successive points: length,
 * signature, chunk name and the size values.
 */
#include <unistd.h>

#include "engine/ui/png_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/ui/ui_png.h"

namespace eng {
namespace {

struct PngCase {
  const char* name;
  std::string bytes;
  bool ok;
  int width, height;
  // Part of the expected reason, not the whole of it; empty when the read should succeed.
  const char* why;
};

TEST(UiPngSizeTest, ReadsTheHeaderAndNamesWhatIsWrong) {
  std::string wrongChunk = uitest::pngHeader(4, 4);
  // The signature takes bytes 0 to 7 and the chunk length 8 to 11, so the chunk name starts at 12.
  wrongChunk.replace(12, 4, "IDAT");
  std::string badSignature = uitest::pngHeader(4, 4);
  badSignature[1] = 'J';
  // Cutting at 20 bytes keeps the width (16 to 19) but loses the height (20 to 23). The GIF case
  // is padded to 46 bytes so that it fails on its signature and not its length. PNG limits sizes
  // to 0x7fffffff, one less than the last case.
  const PngCase cases[] = {
      {"small", uitest::pngHeader(32, 16), true, 32, 16, ""},
      {"large", uitest::pngHeader(70000, 3), true, 70000, 3, ""},
      {"empty", "", false, 0, 0, "too short"},
      {"cut inside the size", uitest::pngHeader(32, 16).substr(0, 20), false, 0, 0, "too short"},
      {"another format", "GIF89a" + std::string(40, '\0'), false, 0, 0, "not a PNG"},
      {"damaged signature", badSignature, false, 0, 0, "not a PNG"},
      {"header chunk missing", wrongChunk, false, 0, 0, "IHDR"},
      {"zero width", uitest::pngHeader(0, 16), false, 0, 0, "invalid image size"},
      {"size beyond the format", uitest::pngHeader(0x80000000u, 1), false, 0, 0, "invalid image size"},
  };
  // The process id keeps test processes running at the same time from writing over each other's
  // file.
  const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_ui_png_size_test.png";
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // read; opening it again empties the file for the next case.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string why;
    const auto size = readPngSize(path, &why);
    ASSERT_EQ(size.has_value(), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
  std::string why;
  EXPECT_FALSE(readPngSize(testing::TempDir() + std::to_string(::getpid()) + "_no_such_image.png", &why));
  EXPECT_EQ(why, "cannot be opened");
}

}  // namespace
}  // namespace eng

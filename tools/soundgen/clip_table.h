#pragma once
// Every clip the sound maker makes: its recipe, its kind (music, a seamless loop or a
// one-shot) and its level, and how a rendered clip becomes the bytes of its file. Music is
// Ogg Vorbis (long, and small that way); effects are 16-bit WAV (short: nothing to decode,
// no codec delay on a click). Both mono at 22050 Hz.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

enum class ClipKind { Music, Loop, OneShot };

struct Recipe {
  ClipKind kind = ClipKind::OneShot;
  // Music and loops: the RMS of the whole clip; one-shots: the RMS of their loudest 50 ms.
  double levelDb = -14.0;
  std::function<Wave(Rng&)> make;
};

using Recipes = std::map<std::string, Recipe, std::less<>>;

inline Recipe oneShot(double levelDb, std::function<Wave(Rng&)> make) {
  return {ClipKind::OneShot, levelDb, std::move(make)};
}
inline Recipe loop(double levelDb, std::function<Wave(Rng&)> make) { return {ClipKind::Loop, levelDb, std::move(make)}; }

// The recipes, registered by the families of effects and the themes.
const Recipes& recipes();
void addImpactEffects(Recipes& m);
void addSlideEffects(Recipes& m);
void addPuzzleEffects(Recipes& m);
void addInterfaceEffects(Recipes& m);
void addThemes(Recipes& m);

// The clips to make: the game's sound table, then the chapters' themes.
std::vector<std::string> clipNames();

// No sample may come closer to full scale than this.
inline constexpr double kPeakCeiling = 0.89;  // −1 dBFS
inline constexpr int kVorbisQualityTenths = 3;  // Vorbis quality 0.3: about 40 kbit/s mono

struct RenderedClip {
  std::string name;
  ClipKind kind = ClipKind::OneShot;
  Wave wave;            // as written (levelled, one-shots faded at both ends)
  std::string file;     // relative to the sound folder: NAME.ogg or NAME.wav
  std::string bytes;    // the file's contents
  double gainDb = 0;    // applied to reach the level
  bool peakLimited = false;  // the ceiling, not the target, set the level
};

// Renders one clip and encodes it. Throws std::runtime_error when the recipe fails.
RenderedClip renderClip(std::string_view name, const Recipe& recipe);
std::string clipFileName(std::string_view name, ClipKind kind);

}  // namespace soundgen

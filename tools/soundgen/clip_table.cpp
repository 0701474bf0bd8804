/*
 * Gathers the recipes into one table and turns a recipe into a levelled, encoded clip. In
 * renderClip the recipe's wave is checked, cleaned of its offset, faded if it is a one-shot,
 * measured, scaled, rounded to 16 bits and encoded, in that order. The clip's name goes into both
 * the random generator and the Ogg serial, which ties the variation to the name.
 */
#include "tools/soundgen/clip_table.h"

#include <cmath>
#include <stdexcept>

#include "game/frontend/sound_names.h"
#include "tools/soundgen/analysis.h"
#include "tools/soundgen/clip_codec.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/themes.h"

namespace soundgen {

// Filled on the first call and shared by reference from then on.
const Recipes& recipes() {
  static const Recipes all = [] {
    Recipes m;
    addImpactEffects(m);
    addSlideEffects(m);
    addPuzzleEffects(m);
    addInterfaceEffects(m);
    addThemes(m);
    return m;
  }();
  return all;
}

std::vector<std::string> clipNames() {
  std::vector<std::string> names(sound_names::kAll.begin(), sound_names::kAll.end());
  for (std::string_view t : kChapterThemes) names.emplace_back(t);
  return names;
}

std::string clipFileName(std::string_view name, ClipKind kind) {
  return std::string(name) + (kind == ClipKind::Music ? ".ogg" : ".wav");
}

namespace {

// Leaves everything below 3/4 of `ceiling` alone and bends what is above smoothly towards
// the ceiling, never past it. True when anything was bent.
bool softLimit(Samples& s, double ceiling) {
  // For a ceiling of 0.89 the knee is 0.6675 and the room 0.2225, so a sample of 1.0 becomes about
  // 0.869. The curve has slope 1 at the knee, so it joins the untouched part without a corner.
  const double knee = ceiling * 0.75, room = ceiling - knee;
  bool bent = false;
  for (double& v : s) {
    const double a = std::abs(v);
    if (a <= knee) continue;
    v = std::copysign(knee + room * std::tanh((a - knee) / room), v);
    bent = true;
  }
  return bent;
}

// An FNV-1a hash of the name, so a clip keeps the same stream serial from run to run; the
// multiplication wraps at 32 bits by design.
std::uint32_t serialOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

RenderedClip renderClip(std::string_view name, const Recipe& recipe) {
  RenderedClip c;
  c.name = std::string(name);
  c.kind = recipe.kind;
  Rng rng(name);
  c.wave = recipe.make(rng);
  const bool loop = recipe.kind != ClipKind::OneShot;
  if (c.wave.circular != loop)
    throw std::runtime_error(loop ? "the recipe made a one-shot, not a loop" : "the recipe made a loop, not a one-shot");
  if (c.wave.size() == 0) throw std::runtime_error("the recipe made no samples");
  // Removed before the fade, since shifting the wave afterwards would lift its silent ends off
  // zero.
  removeDc(c.wave);
  if (!loop) fade(c.wave.s, 0.0005, 0.012);  // a one-shot starts and ends in silence

  const Levels l = measure(c.wave.s);
  const double measured = recipe.kind == ClipKind::OneShot ? l.loudest : l.rms;
  if (measured <= 0 || l.peak <= 0) throw std::runtime_error("the recipe made silence");
  double gain = fromDb(recipe.levelDb) / measured;
  if (recipe.kind == ClipKind::Music) {
    // Music reaches its level whatever its few sharpest attacks: they are rounded off.
    c.wave.scale(gain);
    c.peakLimited = softLimit(c.wave.s, kPeakCeiling);
  } else {
    // With a target of 0.2, a measured level of 0.1 and a peak of 0.5, the gain of 2 would give a
    // peak of 1.0, so it drops to 1.78. The whole clip gets quieter and keeps its shape.
    if (l.peak * gain > kPeakCeiling) {
      gain = kPeakCeiling / l.peak;
      c.peakLimited = true;
    }
    c.wave.scale(gain);
  }
  c.gainDb = toDb(gain);

  // The peak is at most 0.89 by now, about 29163 in 16 bits, so the clip count isn't asked for.
  const std::vector<std::int16_t> pcm = toPcm16(c.wave.s);
  c.file = clipFileName(name, recipe.kind);
  c.bytes = recipe.kind == ClipKind::Music
                ? encodeVorbis(pcm, kRate, static_cast<float>(kVorbisQualityTenths) / 10.0f, serialOf(name), name)
                : encodeWav(pcm, kRate);
  if (c.bytes.empty()) throw std::runtime_error("the encoder refused the clip");
  return c;
}

}  // namespace soundgen

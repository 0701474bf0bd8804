// Makes every sound clip of the game: the music as mono Ogg Vorbis and the effects as mono
// 16-bit WAV, both at 22050 Hz.
//
//   soundgen [--only NAME]... [--pictures DIR] [OUT_DIR]
//
// OUT_DIR defaults to the source tree's assets/Sounds. --only makes just the named clips;
// --pictures also draws each clip made (waveform over spectrogram) into DIR as NAME.png.
// The output is the same on every run: each clip draws its randomness from a generator
// seeded by its name, and the clips are made in parallel but written in table order.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/clip_files.h"
#include "tools/soundgen/analysis.h"
#include "tools/soundgen/clip_codec.h"
#include "tools/soundgen/clip_table.h"
#include "tools/soundgen/pictures.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

struct Job {
  std::string name;
  const Recipe* recipe = nullptr;
  RenderedClip clip;
  std::string error;
  double ms = 0;
};

const char* kindName(ClipKind k) { return k == ClipKind::Music ? "music" : k == ClipKind::Loop ? "loop" : "one-shot"; }

int usage() {
  std::fprintf(stderr, "usage: soundgen [--only NAME]... [--pictures DIR] [OUT_DIR]   (default: the source tree's assets/Sounds)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = fs::path(VELLAMAR_SOURCE_DIR) / "assets" / "Sounds";
  fs::path pictures;
  std::set<std::string> only;
  bool haveOut = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--only" || a == "--pictures") && i + 1 < argc) {
      (a == "--only" ? (void)only.insert(argv[++i]) : (void)(pictures = argv[++i]));
    } else if (a.starts_with("-") || haveOut) {
      return usage();
    } else {
      out = a;
      haveOut = true;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  const Recipes& all = recipes();
  std::vector<Job> jobs;
  int failed = 0;
  std::set<std::string> seen;
  for (const std::string& name : clipNames()) {
    if (!seen.insert(name).second) {
      std::fprintf(stderr, "soundgen: \"%s\" is listed twice\n", name.c_str());
      ++failed;
      continue;
    }
    std::string why;
    if (!eng::isValidClipName(name, &why)) {
      std::fprintf(stderr, "soundgen: \"%s\" is not a valid clip name: %s\n", name.c_str(), why.c_str());
      ++failed;
      continue;
    }
    auto it = all.find(name);
    if (it == all.end()) {
      std::fprintf(stderr, "soundgen: no recipe for \"%s\"\n", name.c_str());
      ++failed;
      continue;
    }
    if (only.empty() || only.count(name)) jobs.push_back({name, &it->second, {}, {}, 0});
  }
  for (const auto& [name, recipe] : all)
    if (!seen.count(name)) std::fprintf(stderr, "soundgen: note: the recipe \"%s\" is in no table\n", name.c_str());
  for (const std::string& name : only)
    if (!seen.count(name)) {
      std::fprintf(stderr, "soundgen: --only \"%s\": no such clip\n", name.c_str());
      ++failed;
    }

  // Render in parallel; each job touches only itself.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      const auto t0 = std::chrono::steady_clock::now();
      try {
        jobs[i].clip = renderClip(jobs[i].name, *jobs[i].recipe);
      } catch (const std::exception& e) {
        jobs[i].error = e.what();
      }
      jobs[i].ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  std::uintmax_t total = 0;
  for (const Job& j : jobs) {
    if (!j.error.empty()) {
      std::fprintf(stderr, "soundgen: \"%s\" not made: %s\n", j.name.c_str(), j.error.c_str());
      ++failed;
      continue;
    }
    const fs::path file = out / j.clip.file;
    if (!writeFileAtomically(file.string(), j.clip.bytes)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
      ++failed;
      continue;
    }
    // A file of the other kind would be found first, or linger: remove it.
    std::error_code ec;
    const fs::path other = out / (j.name + (j.clip.kind == ClipKind::Music ? ".wav" : ".ogg"));
    if (fs::exists(other, ec)) fs::remove(other, ec);
    total += j.clip.bytes.size();
    const Levels l = measure(j.clip.wave.s);
    std::printf("%-42s %-8s %6.2f s %8zu bytes  peak %6.1f dB  rms %6.1f dB  loudest %6.1f dB%s  %5.0f ms\n",
                j.name.c_str(), kindName(j.clip.kind), j.clip.wave.seconds(), j.clip.bytes.size(), toDb(l.peak),
                toDb(l.rms), toDb(l.loudest), j.clip.peakLimited ? " (peak-limited)" : "", j.ms);
    if (!pictures.empty()) {
      const std::vector<std::uint8_t> png = clipPicture(j.clip.wave.s, std::clamp(static_cast<int>(j.clip.wave.seconds() * 200), 200, 1400));
      std::string name = j.name;
      std::replace(name.begin(), name.end(), '/', '_');
      if (!writeFileAtomically((pictures / (name + ".png")).string(), std::string(png.begin(), png.end())))
        std::fprintf(stderr, "soundgen: cannot write the picture of \"%s\"\n", j.name.c_str());
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soundgen: %zu clips, %.2f MB, in %.1f s on %u threads, into %s\n", jobs.size() - static_cast<std::size_t>(std::count_if(jobs.begin(), jobs.end(), [](const Job& j) { return !j.error.empty(); })),
              static_cast<double>(total) / (1024.0 * 1024.0), seconds, threads, out.string().c_str());
  if (failed) {
    std::fprintf(stderr, "soundgen: %d problem(s)\n", failed);
    return 1;
  }
  return 0;
}

// Models: reading a glTF binary the size of a room's model (a wavy grid of N x N squares with
// normals, two sets of texture coordinates and tangents to make, and two 1024 x 1024
// pictures), decoding one picture as the renderer does on its first draw, the first frame
// that draws a freshly loaded model (its buffers and pictures made on the GPU: needs a
// display), and the surface ray cast the autoplayer's reach rule makes against such a model.
//
// Counters: triangles, the file's size (file_MB), the CPU model it gives (model_MB), the GPU
// data of the model (gpu_MB) and, for the load, its bytes per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_image.h"
#include "engine/render/model_loader.h"
#include "engine/render/surface_raycast.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "tests/support/glb_file.h"

namespace {

using vtest::GlbFile;

// A picture of noisy stone, which compresses as a baked texture does.
std::string stonePng(int size, std::uint32_t seed) {
  std::uint32_t x = seed * 2654435761u + 1;
  return vtest::pngBytes(size, size, [&x](int px, int py) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const int base = 110 + ((px / 32 + py / 32) % 2) * 30;
    const auto v = std::uint8_t(base + int(x % 24));
    return vtest::GlbRgba{v, std::uint8_t(v - 10), std::uint8_t(v - 20), 255};
  });
}

// A room-sized model: an n x n grid, 2 n^2 triangles.
std::string roomGlb(int n) {
  GlbFile f;
  GlbFile::Mesh m;
  m.name = "Wall";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = float(i) / float(n), v = float(j) / float(n);
      m.positions.push_back({u * 4 - 2, v * 4 - 2, 0.05f * std::sin(u * 40) * std::cos(v * 40)});
      m.normals.push_back({0, 0, 1});
      m.uv0.push_back({u * 4, v * 4});
      m.uv1.push_back({u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const auto a = std::uint32_t(j * (n + 1) + i), b = a + 1, c = a + std::uint32_t(n) + 2, d = a + std::uint32_t(n) + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  m.indexBits = 32;
  m.material = f.addMaterial({.name = "Stone",
                              .baseColorTexture = f.addImage("StoneColour", stonePng(1024, 1)),
                              .occlusionTexture = f.addImage("StoneBaked", stonePng(1024, 2)),
                              .occlusionTexCoord = 1});
  f.addNode({.name = "Wall", .mesh = f.addMesh(m)});
  return f.bytes();
}

const std::string& roomFile(int n) {
  static std::map<int, std::string> files;
  auto it = files.find(n);
  if (it == files.end()) it = files.emplace(n, roomGlb(n)).first;
  return it->second;
}

void BM_ModelLoad(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string& bytes = roomFile(n);
  std::size_t modelBytes = 0;
  for (auto _ : state) {
    const eng::ModelLoad load = eng::ModelLoader::load(bytes, "models/bench.glb", "bench.glb");
    if (!load.model || !load.model->problems.empty()) {
      state.SkipWithError("the model did not load cleanly");
      break;
    }
    modelBytes = load.model->memoryBytes();
    benchmark::DoNotOptimize(load.model.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
  state.counters["triangles"] = double(2 * n * n);
  state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
  state.counters["model_MB"] = double(modelBytes) / (1 << 20);
}
BENCHMARK(BM_ModelLoad)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ModelPictureDecode(benchmark::State& state) {
  const eng::ModelLoad load = eng::ModelLoader::load(roomFile(64), "models/bench.glb", "bench.glb");
  if (!load.model) return state.SkipWithError("the model did not load");
  std::vector<std::uint8_t> rgba;
  std::string why;
  for (auto _ : state)
    if (!eng::decodeModelImage(load.model->images[0], rgba, why)) state.SkipWithError(why.c_str());
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(load.model->images[0].bytes.size()));
}
BENCHMARK(BM_ModelPictureDecode)->Unit(benchmark::kMillisecond);

void BM_ModelFirstDraw(benchmark::State& state) {
  eng::log::setMinLevel(eng::log::Level::Error);
  const int n = int(state.range(0));
  const std::string& bytes = roomFile(n);
  eng::SdlPlatformOptions o;
  o.unlimited = true;
  o.sound = false;
  std::string problem;
  auto platform = eng::SdlPlatform::create(o, problem);
  if (!platform) return state.SkipWithError(("no window: " + problem).c_str());
  eng::World world(*platform);
  world.createObject("Camera")->addComponent<eng::Camera>()->isMain = true;
  eng::SceneObject* wall = world.createObject("Wall");
  wall->setPosition({0, 0, 3});
  auto* r = wall->addComponent<eng::MeshRenderer>();
  r->model = "models/bench.glb";
  std::size_t gpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const eng::ModelLoad load = eng::ModelLoader::load(bytes, r->model, "bench.glb");
    r->setModel(load.model, load.model->parts(-1));  // the last one's GPU data goes
    state.ResumeTiming();
    world.step(1.0f / 60);
    platform->renderer().finish();
    state.PauseTiming();
    gpu = platform->renderer().models().stats().gpuBytes;
    state.ResumeTiming();
  }
  state.counters["triangles"] = double(2 * n * n);
  state.counters["gpu_MB"] = double(gpu) / (1 << 20);
}
BENCHMARK(BM_ModelFirstDraw)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(8);

// One ray through the middle of the screen at the wall, as the reach rule casts them.
void BM_ModelSurfaceRaycast(benchmark::State& state) {
  eng::log::setMinLevel(eng::log::Level::Error);
  const int n = int(state.range(0));
  const eng::ModelLoad load = eng::ModelLoader::load(roomFile(n), "models/bench.glb", "bench.glb");
  if (!load.model) return state.SkipWithError("the model did not load");
  eng::HeadlessPlatform platform;
  eng::World world(platform);
  auto* camera = world.createObject("Camera")->addComponent<eng::Camera>();
  eng::SceneObject* wall = world.createObject("Wall");
  wall->setPosition({0, 0, 3});
  auto* r = wall->addComponent<eng::MeshRenderer>();
  r->model = load.model->name;
  r->setModel(load.model, load.model->parts(-1));
  world.step(1.0f / 60);
  int hits = 0, rays = 0;
  for (auto _ : state) {
    const float a = 0.3f * std::sin(float(rays++) * 0.7f);
    const auto hit = eng::raycastSurfaces(world, *camera, eng::Ray{eng::Vec3(0.0f), glm::normalize(eng::Vec3(a, -a, 1))});
    hits += hit ? 1 : 0;
  }
  if (hits != rays) state.SkipWithError("a ray missed the wall");
  state.counters["triangles"] = double(2 * n * n);
}
BENCHMARK(BM_ModelSurfaceRaycast)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

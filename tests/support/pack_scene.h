#pragma once
// A chapter scene of a content pack, as the game reads it: from the pack built beside the tests
// (build/packs/packN.zip, made by the build), its bundle added to a world's scene sources, so
// that the scene, its own includes and its models are read from the pack.
#include <memory>
#include <string>

#include "engine/packs/pack_service.h"
#include "engine/packs/zip_bundle.h"
#include "engine/scene/world.h"

namespace vtest {

inline const std::string kBuiltPacks = std::string(VELLAMAR_TEST_BIN_DIR) + "/packs";

// The built pack `pack` ("pack1") as a bundle of `world`'s scene sources; null when it is not built.
inline std::shared_ptr<eng::Bundle> addBuiltPack(eng::World& world, const std::string& pack) {
  std::shared_ptr<eng::Bundle> bundle = eng::openZipBundle(kBuiltPacks + "/" + pack + ".zip", pack);
  if (bundle) world.addSceneSource(bundle);
  return bundle;
}

}  // namespace vtest

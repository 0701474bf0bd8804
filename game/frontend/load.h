#pragma once
// The loading scene's loader. Whoever changes scene writes the statics (the scene to load,
// its level number and the content pack that holds it), fades the screen out and loads the
// scene "Load"; when that scene starts, this component brings the pack into memory if one
// is needed and loads the target scene in the background.
//
// The counter nowProcess climbs by at most 1 a frame toward the load's progress (100 once
// the load is ready to activate), and the new scene is let in when it reaches 100: every
// load lasts at least 100 frames. It is not shown.
//
// When something is wrong the player goes back to the menu room ("SelectScene"): a pack
// that is not on the device, a pack whose bundle cannot be brought into memory, or a pack
// in memory that does not hold the scene (then the pack is also deleted, to be fetched again).
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace eng {
class SceneLoadOp;
}

class Load : public eng::Component {
  VEL_TYPE(Load)

 public:
  static constexpr const char* kLoadScene = "Load";
  static constexpr const char* kMenuScene = "SelectScene";
  // Pack number of the background fetch started by every packed load.
  static constexpr int kBackgroundFetchFrom = 2;

  // ---- shared by every caller, kept across scene loads ----
  static inline std::string SceneName = "lvl0";
  static inline int SceneIndex = 0;  // recorded, not used for loading
  static inline int packIndex = 0;   // 0: the scene is in the base game

  // ---- state ----
  std::shared_ptr<eng::SceneLoadOp> asyncOperation;
  float nowProcess = 0;  // 0 .. 100

  Load() { setProcess(kUpdate); }

  void start() override { DoLoad(); }
  void update() override;

  // Starts the load of SceneName, through the pack manager when packIndex > 0.
  void DoLoad();
  // The pack's bundle is in memory: the scene is loaded if the game can find it now.
  void LoadAssetOver();
  // The pack's bundle could not be brought into memory.
  void LoadAssetFailed();

 private:
  void startAsyncLoad();
  void backToMenu(const char* why);
};

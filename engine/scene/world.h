#pragma once
// The world: the live scene with its persistent objects, the clock, the scheduler, tweens,
// physics, the interface canvases, input and the settings store, and the frame that drives
// them all.
//
// One frame (step): input -> pending starts -> fixed steps -> update -> timed routines and
// delayed calls -> tweens -> late update -> render -> destroyed objects are released ->
// a requested scene change happens.
//
// While the platform reports the application paused, a step runs no frame: real time passes
// and nothing else (no game time, no per-frame work, no drawing). The pause and the resume
// are told to the components (Component::onApplicationPause) in the step that sees them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace eng {

class Platform;
class SettingsStore;
class TweenManager;
class Physics;
class CanvasRegistry;
class Localization;
class FingerInput;
class SceneLoader;
class SceneSource;
class SceneLoadOp;

class World {
 public:
  explicit World(Platform& platform, SettingsStore* store = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this process (the latest one constructed and not yet destroyed).
  static World* current();

  Platform& platform() const { return platform_; }
  SettingsStore* store() const { return store_; }
  const Time& time() const { return time_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  CanvasRegistry& canvases() { return *canvases_; }
  // The interface texts: current language, text table, live localized labels.
  Localization& localization() { return *localization_; }
  const Localization& localization() const { return *localization_; }
  FingerInput& input() { return *input_; }
  SceneLoader& loader() { return *loader_; }

  // ---- objects ----
  // A new active object at the origin, under `parent` or at the scene root.
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  // Takes ownership of a built subtree (the scene loader uses this).
  SceneObject* adopt(std::shared_ptr<SceneObject> object, SceneObject* parent = nullptr);
  // Destroys at once: hooks run, Refs read null; memory is released at the end of the frame.
  void destroy(SceneObject* object);
  void destroy(Component* component);
  // Many objects destroyed together (a scene's end, the world's end, the scene checker's
  // pass): while a batch is open, destroyed root objects stay in roots() (destroyed, skipped by
  // find and findComponent) and all leave it at once when the last batch closes. One by one,
  // each would cost the length of the root list.
  class DestroyBatch {
   public:
    explicit DestroyBatch(World& world) : world_(world) { ++world_.destroyBatches_; }
    ~DestroyBatch() {
      if (--world_.destroyBatches_ == 0) world_.dropDestroyedRoots();
    }
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;

   private:
    World& world_;
  };
  // Keeps a root object (and its subtree) alive across scene changes.
  void dontDestroyOnLoad(SceneObject* object);
  // First active object with this name, or an active path "Root/Child", depth first over
  // the scene and the persistent objects.
  SceneObject* find(std::string_view nameOrPath) const;
  const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
  template <class T>
  T* findComponent(bool includeHidden = false) const {
    for (auto& r : roots_)
      if (T* t = r->isDestroyed() ? nullptr : r->getComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }

  // ---- scenes ----
  // Changes scene by name: assets/scenes/NAME.json, else the first scene source that has
  // it. Inside a frame the change happens at the end of that frame; outside one, at once.
  // Returns false (logged) if there is no such scene or it is not a scene file.
  bool loadScene(std::string_view name);
  // Loads a scene by name over the next frames (see SceneLoadOp); an unknown name gives an
  // operation that has failed at once (logged). A newer request replaces a running one.
  std::shared_ptr<SceneLoadOp> loadSceneAsync(std::string_view name);
  // Whether a scene of this name exists in assets/scenes or in a scene source.
  bool hasScene(std::string_view name) const;
  // Content bundles in memory add their scenes; later sources are searched after earlier ones.
  void addSceneSource(std::shared_ptr<SceneSource> source);
  void removeSceneSource(const SceneSource* source);
  // Loads a scene file, replacing the current scene: at once outside a frame, at the end
  // of the frame inside one. False if it could not be read or is not a scene at all
  // (problems inside the file are logged and defaults kept). Its includes are read as those
  // of the packaged scenes (from assets/scenes), wherever the file is.
  bool loadSceneFile(const std::string& path);
  const std::string& sceneName() const { return sceneName_; }
  // Instantiates a template of the current scene (or of any scene loaded so far).
  SceneObject* instantiate(std::string_view templateName, SceneObject* parent = nullptr);
  // Called after every scene load, once its objects are awake.
  void onSceneLoaded(std::function<void(const std::string&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

  // While loading, lifecycle calls wait until every object, field and reference is in place.
  void beginLoad() { ++loading_; }
  void endLoad();
  bool isLive() const { return loading_ == 0; }

  // ---- frame ----
  // Runs one frame of `dt` real seconds (while paused, only lets them pass).
  void step(float dt);
  // The application pause as last told to the components.
  bool applicationPaused() const { return appPaused_; }
  bool inFrame() const { return inFrame_; }
  static constexpr float kFixedStep = 0.02f;

 private:
  friend class SceneObject;
  friend class Component;
  void awaken(Component* c);
  void enableHooks(Component* c);
  void disableHooks(Component* c);
  void releaseHooks(SceneObject* o);
  void removeRoot(SceneObject* o);
  void dropDestroyedRoots();
  void unloadScene();
  // The text of scene `name`, with `where` naming it and `from` the scene source it came from
  // (null: the packaged files); false (logged) when there is none.
  bool readScene(std::string_view name, std::string& text, std::string& where,
                 std::shared_ptr<SceneSource>& from) const;
  // Parses a scene text: the document, or nothing (logged) when it is not a scene.
  std::optional<nlohmann::json> parseScene(const std::string& text, const std::string& where);
  // Replaces the current scene by a parsed one, now, or at the end of the frame inside one.
  // Its includes come from `from` (a pack's own files) and the packaged files.
  bool changeScene(nlohmann::json doc, const std::string& where, const std::string& name,
                   std::shared_ptr<SceneSource> from);
  void advanceAsyncLoad();
  // Ends a background load as failed (another scene change wins).
  void dropAsyncLoad();
  void runStarts();
  void broadcastPause(bool paused);
  template <class F>
  void eachProcessing(unsigned flag, F&& fn);

  Platform& platform_;
  SettingsStore* store_;
  Time time_;
  Scheduler scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<CanvasRegistry> canvases_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<FingerInput> input_;
  std::unique_ptr<SceneLoader> loader_;

  std::vector<std::shared_ptr<SceneObject>> roots_;
  std::vector<Ref<Component>> processing_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::function<void(const std::string&)>> sceneLoaded_;
  std::vector<SceneObject*> loadedRoots_;  // roots added while loading, activated at endLoad
  std::string sceneName_;
  struct PendingScene {
    nlohmann::json doc;
    std::string where;
    std::string name;  // empty: the name the file gives
    std::shared_ptr<SceneSource> from;
  };
  std::optional<PendingScene> pendingScene_;
  std::vector<std::shared_ptr<SceneSource>> sources_;
  std::shared_ptr<SceneLoadOp> asyncLoad_;
  float fixedAccum_ = 0;
  int loading_ = 0;
  int destroyBatches_ = 0;
  bool inFrame_ = false;
  bool appPaused_ = false;
};

}  // namespace eng

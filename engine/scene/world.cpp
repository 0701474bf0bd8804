/*
 * Owns the tree of objects and the services they use, and runs them frame by frame. step polls the
 * platform, then runs starts, fixed steps, updates, scheduled work, tweens and late updates before
 * it renders. Destroyed objects and components are marked, get their hooks and wait in graveyard_,
 * so that code still running in them keeps valid memory until it is cleared. While a load is open
 * new objects are only collected, and endLoad activates them. A scene change asked for within a
 * frame waits for its end, and a background load moves one stage per unpaused frame.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cctype>

#include "engine/files/assets.h"
#include "engine/input/finger_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_includes.h"
#include "engine/scene/scene_load_op.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_source.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/localization.h"
#include "engine/util/log.h"

namespace eng {
namespace {
// Live worlds, newest last; the newest is the current one.
std::vector<World*>& liveWorlds() {
  static std::vector<World*> w;
  return w;
}
}  // namespace

World::World(Platform& platform, SettingsStore* store)
    : platform_(platform),
      store_(store),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<Physics>()),
      canvases_(std::make_unique<CanvasRegistry>()),
      localization_(std::make_unique<Localization>()),
      input_(std::make_unique<FingerInput>()),
      loader_(std::make_unique<SceneLoader>(*this)) {
  liveWorlds().push_back(this);
  registerEngineTypes();
  input_->setSource(platform_.fingerSource());
}

World::~World() {
  // Persistent and scene objects alike end with the world.
  ++loading_;  // no lifecycle work while tearing down, except onDestroy
  {
    DestroyBatch batch(*this);
    // A copy, because onDestroy hooks may add or remove roots during the loop.
    auto roots = roots_;
    for (auto& r : roots) destroy(r.get());
  }
  // Cleared after the objects, so that anything their onDestroy hooks still scheduled or started
  // goes too.
  scheduler_.clear();
  tweens_->clear();
  physics_->clear();
  canvases_->clear();
  graveyard_.clear();
  std::erase(liveWorlds(), this);
}

World* World::current() { return liveWorlds().empty() ? nullptr : liveWorlds().back(); }

// ---- objects ----

SceneObject* World::createObject(std::string name, SceneObject* parent) {
  return adopt(std::make_shared<SceneObject>(std::move(name)), parent);
}

SceneObject* World::adopt(std::shared_ptr<SceneObject> object, SceneObject* parent) {
  // Taken before the shared pointer is moved into its list below.
  SceneObject* o = object.get();
  o->attachTo(this);
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(object));
  else
    roots_.push_back(std::move(object));
  // During a load children are collected here too, not only roots; activation waits until the
  // whole tree stands, so an awake can find objects that come later in the scene.
  if (!isLive())
    loadedRoots_.push_back(o);
  else if (o->activeInHierarchy())
    o->propagateActive(true);
  return o;
}

void World::removeRoot(SceneObject* o) {
  std::erase_if(roots_, [&](auto& r) { return r.get() == o; });
}

// One pass over both lists, for the roots that destroy leaves in place while destroyBatches_ is
// above zero; removing them one at a time would search the list again for each.
void World::dropDestroyedRoots() {
  std::erase_if(roots_, [](auto& r) { return r->isDestroyed(); });
  std::erase_if(loadedRoots_, [](SceneObject* o) { return o->isDestroyed(); });
}

void World::releaseHooks(SceneObject* o) {
  // Marked before the hooks run, so that a hook destroying them again finds them gone; copies,
  // since hooks may destroy siblings and children.
  o->destroyed_ = true;
  auto comps = o->components_;
  for (auto& c : comps) {
    if (c->isDestroyed()) continue;
    c->destroyed_ = true;
    // A component that was never awoken gets no onDestroy, as it had nothing set up by awake.
    if (c->awoken_) c->onDestroy();
    // After onDestroy, so that work the hook itself schedules is cancelled as well.
    scheduler_.cancelAll(c.get());
    scheduler_.stopAll(c.get());
  }
  auto kids = o->children_;
  for (auto& k : kids)
    if (!k->isDestroyed()) releaseHooks(k.get());
  scheduler_.cancelAll(o);
  scheduler_.stopAll(o);
}

void World::destroy(SceneObject* o) {
  if (!o || o->isDestroyed()) return;
  // Erasing it from its parent or the roots may drop the last other owner while this function
  // still uses it.
  std::shared_ptr<SceneObject> keep = std::static_pointer_cast<SceneObject>(o->shared_from_this());
  const bool wasActive = isLive() && o->activeInHierarchy();
  o->destroyed_ = true;  // an onDisable that destroys it again finds it gone
  // The whole subtree gets its onDisable calls before releaseHooks makes the first onDestroy call.
  if (wasActive) o->propagateActive(false);
  releaseHooks(o);
  if (o->parent_)
    std::erase_if(o->parent_->children_, [&](auto& c) { return c.get() == o; });
  else if (destroyBatches_ == 0)
    removeRoot(o);
  // loadedRoots_ holds plain pointers, so the object must leave it before the graveyard frees it.
  if (destroyBatches_ == 0) std::erase(loadedRoots_, o);
  // The caller may be a method of one of this object's own components, so the memory is released
  // later, when the graveyard is cleared.
  graveyard_.push_back(std::move(keep));
}

void World::destroy(Component* c) {
  if (!c || c->isDestroyed()) return;
  SceneObject* o = c->object_;
  std::shared_ptr<Component> keep = std::static_pointer_cast<Component>(c->shared_from_this());
  c->destroyed_ = true;  // a hook that destroys it again finds it gone
  // Works although the component is already marked: disableHooks looks only at enabledCalled_,
  // while enableHooks refuses a destroyed one.
  disableHooks(c);
  if (c->awoken_) c->onDestroy();
  scheduler_.cancelAll(c);
  scheduler_.stopAll(c);
  if (o) std::erase_if(o->components_, [&](auto& p) { return p.get() == c; });
  graveyard_.push_back(std::move(keep));
}

void World::dontDestroyOnLoad(SceneObject* o) {
  if (!o) return;
  // unloadScene asks only roots whether they are persistent, so a child left under its parent
  // would be destroyed with it.
  if (o->parent_) o->setParent(nullptr, true);
  o->persistent_ = true;
}

SceneObject* World::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    // Several roots may share the name: an inactive one is passed over, and so is one whose match
    // is missing or inactive, until a later root gives an active object.
    for (auto& r : roots_) {
      if (r->name() != head || !r->activeSelf() || r->isDestroyed()) continue;
      SceneObject* o = r->find(nameOrPath.substr(slash + 1));
      if (o && o != r.get() && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  for (auto& r : roots_) {
    if (r->isDestroyed()) continue;
    r->visit(false, [&](const SceneObject& o) {
      if (o.name() == nameOrPath) found = const_cast<SceneObject*>(&o);
      return !found;
    });
    if (found) break;
  }
  return found;
}

// ---- lifecycle ----

void World::awaken(Component* c) {
  if (c->awoken_ || c->isDestroyed()) return;
  // Set before awake runs, so a call that leads back here returns at once and the component enters
  // processing_ a single time.
  c->awoken_ = true;
  // Components without a process flag stay out of the list that each frame walks; the others are
  // updated in the order they awoke.
  if (c->process_ != Component::kNone) processing_.emplace_back(c);
  c->awake();
}

void World::enableHooks(Component* c) {
  if (c->enabledCalled_ || c->isDestroyed() || !c->awoken_) return;
  c->enabledCalled_ = true;
  // A component switched off and on again before its start is queued twice; runStarts drops the
  // second entry by its started_ check.
  if (!c->started_) pendingStart_.emplace_back(c);
  c->onEnable();
}

void World::disableHooks(Component* c) {
  // Pairs each onDisable with an earlier onEnable: one that was never enabled, or is already
  // disabled, hears nothing.
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->onDisable();
}

void World::endLoad() {
  if (loading_ > 0) --loading_;
  // Loads may nest; only the end of the outermost one activates objects.
  if (loading_ > 0) return;
  // Activation in hierarchy order: every awake of the new objects, with their enables.
  auto roots = std::move(loadedRoots_);
  loadedRoots_.clear();
  for (SceneObject* o : roots)
    if (!o->isDestroyed() && o->activeInHierarchy()) o->propagateActive(true);
}

void World::runStarts() {
  // Moved out, so components enabled by a start wait in the fresh list for the next frame's call.
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : list) {
    Component* c = r.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
    c->started_ = true;
    c->start();
  }
}

template <class F>
void World::eachProcessing(unsigned flag, F&& fn) {
  // The length is fixed up front, so components awoken during the pass wait for the next one.
  // Access is by index because such additions may move the vector's storage; entries are erased
  // only at the end of step.
  const std::size_t n = processing_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = processing_[i].get();
    if (!c || !(c->process_ & flag) || !c->started_ || !c->enabledCalled_ || !c->enabled_) continue;
    fn(c);
  }
}

void World::broadcastPause(bool paused) {
  // Gathered first: a component may change the tree when told.
  std::vector<Ref<Component>> told;
  for (auto& r : roots_)
    r->visit(false, [&](const SceneObject& o) {
      for (auto& c : o.components())
        if (c->awoken_ && !c->isDestroyed()) told.emplace_back(c.get());
      return true;
    });
  // Checked again, as a component told earlier may have destroyed or deactivated this one.
  for (auto& ref : told)
    if (Component* c = ref.get(); c && c->object_ && c->object_->activeInHierarchy()) c->onApplicationPause(paused);
}

void World::step(float dt) {
  inFrame_ = true;
  dt = std::max(0.0f, dt);
  time_.unscaledDeltaTime = dt;
  time_.realTime += dt;

  if (!platform_.pollEvents()) platform_.requestQuit();
  if (platform_.applicationPaused() != appPaused_) {
    appPaused_ = platform_.applicationPaused();
    broadcastPause(appPaused_);
  }

  if (appPaused_) {
    // A paused application runs no frame: only real time passes.
    time_.deltaTime = 0;
  } else {
    // Capped before scaling: with maxDeltaTime 0.1 and timeScale 2, a stall of 3 seconds advances
    // game time by 0.2.
    time_.deltaTime = std::min(dt, time_.maxDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // Set before starts and updates run, so that what they schedule counts from this frame's time
    // and not the last one's.
    scheduler_.setNow(time_.time);

    input_->update(time_.deltaTime, platform_.screenSize().y);
    runStarts();

    fixedAccum_ += time_.deltaTime;
    // At most eight steps run per frame, so that a slow frame cannot cause ever more work in the
    // next.
    for (int n = 0; fixedAccum_ >= kFixedStep && n < 8; ++n) {
      fixedAccum_ -= kFixedStep;
      eachProcessing(Component::kFixedUpdate, [](Component* c) { c->fixedUpdate(); });
    }
    // With 10.5 steps due, eight run and the other 2.5 are dropped; with 8.5 due, the remaining
    // half step carries over to the next frame.
    if (fixedAccum_ > kFixedStep) fixedAccum_ = 0;

    eachProcessing(Component::kUpdate, [](Component* c) { c->update(); });
    scheduler_.tick(time_.time, time_.deltaTime);
    tweens_->tick(time_.deltaTime);
    // Last before rendering, so it sees the positions that updates, scheduled work and tweens have
    // left.
    eachProcessing(Component::kLateUpdate, [](Component* c) { c->lateUpdate(); });
    platform_.render(*this);
  }

  std::erase_if(processing_, [](const Ref<Component>& r) { return !r; });
  // No component code of this frame is running any more, so what it destroyed can be freed.
  graveyard_.clear();
  // Cleared before the scene changes below; otherwise changeScene would only queue them again.
  inFrame_ = false;

  // A background load advances one stage per frame; a change it makes, or one asked for
  // during the frame, happens now.
  if (!appPaused_) advanceAsyncLoad();
  // Happens even while the application is paused, unlike the background load.
  if (pendingScene_) {
    PendingScene p = std::move(*pendingScene_);
    pendingScene_.reset();
    changeScene(std::move(p.doc), p.where, p.name, std::move(p.from));
  }
}

// ---- scenes ----

void World::unloadScene() {
  DestroyBatch batch(*this);
  auto roots = roots_;
  for (auto& r : roots)
    if (!r->persistent_) destroy(r.get());
}

namespace {
// The name becomes part of a file path, so '/' and '.' are refused: "../x" is not a scene name.
bool plainSceneName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}
}  // namespace

bool World::hasScene(std::string_view name) const {
  if (!plainSceneName(name)) return false;
  if (assets::exists(assets::scenePath(name))) return true;
  return std::any_of(sources_.begin(), sources_.end(), [&](auto& s) { return s->hasScene(name); });
}

void World::addSceneSource(std::shared_ptr<SceneSource> source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(std::move(source));
}

void World::removeSceneSource(const SceneSource* source) {
  std::erase_if(sources_, [&](auto& s) { return s.get() == source; });
}

bool World::readScene(std::string_view name, std::string& text, std::string& where,
                      std::shared_ptr<SceneSource>& from) const {
  from.reset();
  if (!plainSceneName(name)) {
    log::errorIn("scene", "refused scene name \"", name, "\" (letters, digits, '_' and '-' only)");
    return false;
  }
  const std::string path = assets::scenePath(name);
  // The game's own scene wins over a source's scene of the same name, and if its file cannot be
  // read the call fails instead of trying the sources.
  if (assets::exists(path)) {
    where = path;
    if (assets::readText(path, text)) return true;
    log::errorIn("scene", "cannot read scene file ", path);
    return false;
  }
  // Sources are asked in the order they were added, and the first that has the name decides, even
  // when its read fails.
  for (auto& s : sources_)
    if (s->hasScene(name)) {
      if (s->readScene(name, text, where)) {
        from = s;
        return true;
      }
      log::errorIn("scene", "cannot read the scene \"", name, "\" from ", where);
      return false;
    }
  log::errorIn("scene", "no scene named \"", name, "\" (", path, ")");
  return false;
}

std::optional<nlohmann::json> World::parseScene(const std::string& text, const std::string& where) {
  auto doc = loader_->parse(text, where);
  // Something that is not a scene leaves the running scene as it is.
  if (!doc) return std::nullopt;
  if (!doc->is_object() || !doc->contains("objects")) {
    log::errorIn("scene", where, ": not a scene file (no \"objects\")");
    return std::nullopt;
  }
  return doc;
}

bool World::changeScene(nlohmann::json doc, const std::string& where, const std::string& name,
                        std::shared_ptr<SceneSource> from) {
  if (inFrame_) {
    // The objects of this frame finish their work first; the change happens at its end.
    pendingScene_ = PendingScene{std::move(doc), where, name, std::move(from)};
    // True means only that the change is queued; a second request in the same frame overwrites the
    // first.
    return true;
  }
  unloadScene();
  // The old scene's objects are freed before the new ones are built, so the two need not fit in
  // memory together.
  graveyard_.clear();
  // Whatever switched finger input off belonged to the scene just unloaded (a camera move, a
  // path, a scripted scene), and its end that would have switched it on again will never
  // come: the new scene starts with input on, and fingers still held from the old one read
  // as long-held, so they cannot tap in it.
  input_->setOn();
  const SceneIncludeFiles includes = SceneIncludeFiles::ofPack(std::move(from));
  const bool ok = loader_->build(doc, where, &includes);
  // Read after the build, as a scene loaded by file path comes without a name and takes the one
  // the loader found.
  sceneName_ = name.empty() ? loader_->lastSceneName() : name;
  for (auto& fn : sceneLoaded_) fn(sceneName_);
  return ok;
}

void World::dropAsyncLoad() {
  if (!asyncLoad_) return;
  // Whoever still holds the operation sees it finished and failed, instead of waiting for a load
  // that will not go on.
  asyncLoad_->failed_ = true;
  asyncLoad_->done_ = true;
  asyncLoad_.reset();
}

bool World::loadScene(std::string_view name) {
  std::string text, where;
  std::shared_ptr<SceneSource> from;
  if (!readScene(name, text, where, from)) return false;
  auto doc = parseScene(text, where);
  // A text that does not parse returns before the background load is dropped, so that load goes
  // on.
  if (!doc) return false;
  // A scene asked for directly wins over one loading in the background.
  dropAsyncLoad();
  return changeScene(std::move(*doc), where, std::string(name), std::move(from));
}

bool World::loadSceneFile(const std::string& path) {
  std::string text;
  if (!assets::readText(path, text)) {
    log::errorIn("scene", "cannot read scene file ", path);
    return false;
  }
  auto doc = parseScene(text, path);
  if (!doc) return false;
  dropAsyncLoad();
  return changeScene(std::move(*doc), path, {}, nullptr);
}

std::shared_ptr<SceneLoadOp> World::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOp>(std::string(name));
  // An unknown name gives an operation that has already failed and leaves a background load in
  // progress alone.
  if (!hasScene(name)) {
    std::string text, where;
    std::shared_ptr<SceneSource> from;
    readScene(name, text, where, from);  // logs why
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  dropAsyncLoad();
  asyncLoad_ = op;
  return op;
}

void World::advanceAsyncLoad() {
  if (!asyncLoad_) return;
  SceneLoadOp& op = *asyncLoad_;
  using Stage = SceneLoadOp::Stage;
  auto fail = [&] {
    op.failed_ = true;
    op.done_ = true;
    // May free the operation that `op` refers to, so callers return straight after fail.
    asyncLoad_.reset();
  };
  switch (op.stage_) {
    case Stage::Read:
      if (!readScene(op.name_, op.text_, op.where_, op.from_)) return fail();
      op.stage_ = Stage::Parse;
      op.progress_ = 0.45f;
      break;
    case Stage::Parse:
      op.doc_ = parseScene(op.text_, op.where_);
      op.text_.clear();
      if (!op.doc_) return fail();
      op.stage_ = Stage::Ready;
      op.progress_ = 0.9f;
      break;
    case Stage::Ready:
      // Stays at progress 0.9, with the document parsed, until activation is allowed.
      if (!op.allowSceneActivation) break;
      {
        // Kept alive until the change below has happened.
        auto keep = asyncLoad_;
        // Cleared before the change: a hook of the new scene that calls loadSceneAsync would
        // otherwise mark this finished load as failed.
        asyncLoad_.reset();
        op.stage_ = Stage::Done;
        changeScene(std::move(*op.doc_), op.where_, op.name_, std::move(op.from_));
        op.doc_.reset();
        op.progress_ = 1;
        op.done_ = true;
      }
      break;
    case Stage::Done: break;
  }
}

SceneObject* World::instantiate(std::string_view templateName, SceneObject* parent) {
  return loader_->instantiate(templateName, parent);
}

}  // namespace eng

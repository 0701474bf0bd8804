#pragma once
// The models of one scene build: the scene loader hands each renderer that names a model to
// attach(), which finds the model (ModelLibrary) and the node, and tells what is wrong; once
// the build is done, bind() gives each renderer its meshes.
//
// A renderer draws its node's meshes and those of every node below it, relative to the node,
// except the nodes that a renderer on an object below its own names (and what lies below
// them): a part that has an object of its own under the object of the whole (a clock's hand
// that turns, under the clock) is drawn by that object only. Without a node a renderer draws
// the whole file. Objects elsewhere in the scene are copies of their own.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class MeshRenderer;
class SceneSource;
struct Model;

class ModelBinder {
 public:
  // field ("model" or "node") and what is wrong with it
  using Problem = std::function<void(const std::string& field, const std::string& what)>;

  // Where the build's models come from: a pack's scene looks in its pack first.
  // Starts a build.
  void setPack(std::shared_ptr<const SceneSource> pack) {
    pack_ = std::move(pack);
    told_.clear();
  }
  const std::shared_ptr<const SceneSource>& pack() const { return pack_; }

  // Finds the renderer's `model` and `node`; on any problem the renderer keeps no model (it
  // draws its shape fallback or nothing). The model's own problems (a picture too large, a
  // mesh left out) are told once per build.
  void attach(MeshRenderer& r, const Problem& problem);
  // Gives every renderer attached since the last bind its meshes.
  void bind();

 private:
  struct Use {
    MeshRenderer* renderer;
    std::shared_ptr<const Model> model;
    int node;
  };
  std::shared_ptr<const SceneSource> pack_;
  std::vector<Use> uses_;
  std::set<const Model*> told_;
};

}  // namespace eng

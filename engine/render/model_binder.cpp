/*
 * Gives scene renderers their model meshes in two steps. attach() looks up a renderer's model and
 * node, hands it all the meshes and notes the use; bind() then compares the noted uses with each
 * other and takes from a renderer the nodes that another one draws. The second step has to wait
 * until the renderers are all attached, and they must stay alive until then, as the uses hold
 * plain pointers.
 */
#include "engine/render/model_binder.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/scene/scene_object.h"

namespace eng {
namespace {

// Whether `o` is `above` or lies below it.
bool within(const SceneObject* o, const SceneObject* above) {
  for (; o; o = o->parent())
    if (o == above) return true;
  return false;
}

// A few of the model's node names, for a node that is not there.
std::string someNodes(const Model& m) {
  constexpr std::size_t kShown = 8;
  std::string out;
  for (std::size_t i = 0; i < m.nodes.size() && i < kShown; ++i) out += (i ? ", " : "") + m.nodes[i].name;
  if (m.nodes.size() > kShown) out += ", ...";
  return out.empty() ? std::string("none") : out;
}

}  // namespace

void ModelBinder::attach(MeshRenderer& r, const Problem& problem) {
  r.setModel(nullptr, {});
  const ModelLibrary::Found found = ModelLibrary::shared().get(r.model, pack_);
  const std::string named = "\"" + r.model + "\"";
  if (!found.model) {
    problem("model", named + ": " + found.failure + "; " + (r.drawsShape() ? "its shape is drawn" : "nothing is drawn"));
    return;
  }
  if (told_.insert(found.model.get()).second)
    for (const std::string& p : found.model->problems) problem("model", named + " (" + found.where + "): " + p);
  int node = -1;
  if (!r.node.empty()) {
    node = found.model->findNode(r.node);
    if (node < 0) {
      problem("node", "the model " + named + " (" + found.where + ") has no node \"" + r.node + "\" (its nodes: " +
                          someNodes(*found.model) + "); " + (r.drawsShape() ? "its shape is drawn" : "nothing is drawn"));
      return;
    }
  }
  r.setModel(found.model, found.model->parts(node));
  uses_.push_back(Use{&r, found.model, node});
}

void ModelBinder::bind() {
  for (const Use& u : uses_) {
    std::vector<int> skip;
    // With a clock on node 0 and its hand, on an object below, on node 2 under node 0, skip
    // becomes {2} for the clock and stays empty for the hand. A use never skips itself, since its
    // node equals its own.
    for (const Use& other : uses_)
      if (other.model == u.model && other.node >= 0 && other.node != u.node && u.model->isBelow(other.node, u.node) &&
          within(other.renderer->object(), u.renderer->object()))
        skip.push_back(other.node);
    if (!skip.empty()) u.renderer->setModel(u.model, u.model->parts(u.node, skip));
  }
  uses_.clear();
}

}  // namespace eng

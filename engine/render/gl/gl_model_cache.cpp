/*
 * Keeps models' buffers and material pictures on the GPU and turns each drawn renderer into draw
 * records. collect() finds or makes the model's entry, then makes each visible part's buffers and
 * pictures when first needed and hands the part to the callback. Entries hold the model weakly, so
 * the cache does not keep a model alive. Pictures live in one shared map and are counted by the
 * entry slots that point at them. releaseUnused() and the destructor undo this through release(),
 * which lowers those counts and frees a picture with its last user.
 */
#include "engine/render/gl/gl_model_cache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/drawn_renderers.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_image.h"
#include "engine/render/model_surface.h"
#include "engine/util/log.h"

namespace eng {
namespace {

GLint glWrap(ModelWrap w) {
  switch (w) {
    case ModelWrap::ClampToEdge: return GL_CLAMP_TO_EDGE;
    case ModelWrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
    case ModelWrap::Repeat: break;
  }
  return GL_REPEAT;
}

// RGBA pixels, bottom row first, as a mipmapped texture.
GlTexture upload(const std::vector<std::uint8_t>& rgba, int w, int h, const ModelMap& map, bool trilinear) {
  GlTexture t;
  t.width = w;
  t.height = h;
  // Looks at every fourth byte from index 3, the alpha of each pixel, and stops at the first that
  // is not 255: one such pixel marks the whole picture.
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) {
      t.hasAlpha = true;
      break;
    }
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(map.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(map.wrapT));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without trilinear the sampler still blends four texels, but within the nearest mipmap level
  // only.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  return t;
}

template <class Index>
void uploadIndices(const std::vector<std::uint32_t>& indices) {
  // Copies into the element type wanted, so a 16-bit Index needs every value to fit. The data goes
  // to the element buffer bound at the time, which mesh() binds first.
  std::vector<Index> out(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(out.size() * sizeof(Index)), out.data(), GL_STATIC_DRAW);
}

}  // namespace

GlModelCache::~GlModelCache() {
  // release() takes pictures out of pictures_ as their counts reach zero, so the second loop frees
  // only what is left.
  for (auto& [model, e] : entries_) release(e);
  for (auto& [key, p] : pictures_) GlTextureCache::release(p.texture);
}

void GlModelCache::release(Entry& e) {
  for (GlModelMesh& m : e.meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = GlModelMesh{};
  }
  // Gives back one use for each filled slot. Two images of a model with the same key hold two
  // uses: the first pass goes from 2 to 1 and keeps the texture, the second reaches 0 and frees
  // it. The key lives in the map's own node, so it must not be read after the erase.
  for (const std::string* key : e.pictures) {
    if (!key) continue;
    auto it = pictures_.find(*key);
    if (it == pictures_.end() || --it->second.users > 0) continue;
    GlTextureCache::release(it->second.texture);
    pictures_.erase(it);
  }
  e.pictures.clear();
}

// Entries are found by the model's address, which can be used again, so the weak pointer confirms
// that it is still the same model. The reference stays valid when other entries are added, as an
// unordered_map does not move its elements.
GlModelCache::Entry& GlModelCache::entryOf(const std::shared_ptr<const Model>& m) {
  Entry& e = entries_[m.get()];
  if (e.model.lock() != m) {  // new, or a model gone whose memory a new one took
    // Must come before the reset: the entry holds the only names of the old buffers and the
    // picture uses to give back.
    release(e);
    e = Entry{};
    e.model = m;
    e.meshes.resize(m->meshes.size());
    e.pictures.assign(m->images.size(), nullptr);
  }
  return e;
}

const GlModelMesh& GlModelCache::mesh(Entry& e, const Model& m, int index) {
  GlModelMesh& g = e.meshes[std::size_t(index)];
  // A vertex array that exists marks the mesh as made, so later draws return here.
  if (g.vao) return g;
  const ModelMesh& src = m.meshes[std::size_t(index)];
  createVertexArray(g.vao, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(src.vertices.size() * sizeof(ModelVertex)), src.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.ebo);
  // The element buffer binding is stored in the bound vertex array, so drawing needs only the
  // vertex array bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  // With 65535 vertices the highest index is 65534, which fits 16 bits; one vertex more switches
  // to 32-bit indices.
  const bool small = src.vertices.size() <= 65535;
  if (small) uploadIndices<std::uint16_t>(src.indices);
  else uploadIndices<std::uint32_t>(src.indices);
  setFloatAttributes(sizeof(ModelVertex), {{3, offsetof(ModelVertex, position)},
                                            {3, offsetof(ModelVertex, normal)},
                                            {2, offsetof(ModelVertex, uv0)},
                                            {4, offsetof(ModelVertex, tangent)},
                                            {2, offsetof(ModelVertex, uv1)}});
  glBindVertexArray(0);
  g.indexCount = int(src.indices.size());
  g.indexType = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  g.bounds = src.bounds;
  return g;
}

// Returns null for a map without an image, an image index out of range or a picture that could not
// be decoded; callers then go without that map.
const GlTexture* GlModelCache::picture(Entry& e, const Model& m, const ModelMap& map) {
  if (!map.present() || std::size_t(map.image) >= m.images.size()) return nullptr;
  const std::string*& slot = e.pictures[std::size_t(map.image)];
  if (!slot) {
    const ModelImage& image = m.images[std::size_t(map.image)];
    // Wrapping is a setting of the texture object, so the same bytes with Repeat and with
    // ClampToEdge get two keys and two textures.
    const std::string key = log::cat(std::hash<std::string>{}(image.bytes), ':', image.bytes.size(), ':',
                                     int(map.wrapS), ':', int(map.wrapT));
    auto [it, made] = pictures_.try_emplace(key);
    // Counted once per slot, not per request: the slot is set next and later calls skip this
    // block, which matches the single decrement in release().
    ++it->second.users;
    slot = &it->first;
    // Only the first user decodes. After a failure the picture stays in the map with id 0, so it
    // is neither tried nor logged again while an entry holds it.
    if (made) {
      std::vector<std::uint8_t> rgba;
      std::string why;
      if (decodeModelImage(image, rgba, why))
        it->second.texture = upload(rgba, image.width, image.height, map, trilinear_);
      else
        log::warningIn("render", "the picture \"", image.name, "\" of the model ", m.name, " (", m.where, ") ",
                       why, "; drawn without it");
    }
  }
  const GlTexture& t = pictures_.at(*slot).texture;
  return t.id ? &t : nullptr;
}

GlMaterialMaps GlModelCache::maps(Entry& e, const Model& m, const ModelMaterial& material) {
  GlMaterialMaps out;
  out.baseColor = picture(e, m, material.baseColor);
  out.emission = picture(e, m, material.emission);
  if (pixelLight_) {
    out.normal = picture(e, m, material.normal);
    out.metallicRoughness = picture(e, m, material.metallicRoughness);
  }
  // The baked light is read from the second set of coordinates.
  if (material.occlusion.texCoord == 1) out.bakedLight = picture(e, m, material.occlusion);
  out.metallic = material.metallic;
  out.roughness = material.roughness;
  out.normalScale = material.normalScale;
  out.emissive = material.emissionFactor;  // scales the emission map
  return out;
}

void GlModelCache::collect(const DrawnRenderer& d, GlTextureCache& pictures,
                           const std::function<void(const GlModelDraw&)>& out) {
  if (!d.parts || !d.renderer || !d.renderer->loadedModel()) return;
  const std::shared_ptr<const Model>& model = d.renderer->loadedModel();
  Entry& e = entryOf(model);
  // Replacement pictures belong to the renderer, so they are looked up once and laid over the maps
  // of each of its parts.
  auto replacement = [&](SurfaceMap map) -> const GlTexture* {
    const std::string& path = replacedMap(*d.renderer, map);
    return path.empty() ? nullptr : pictures.get(path);
  };
  const GlTexture* base = replacement(SurfaceMap::BaseColor);
  const GlTexture* emission = replacement(SurfaceMap::Emission);
  const GlTexture* normal = replacement(SurfaceMap::Normal);
  for (const ModelPart& part : *d.parts) {
    const ModelMesh& src = model->meshes[std::size_t(part.mesh)];
    const ModelMaterial& material = model->materialOf(src);
    GlModelDraw draw;
    draw.surface = modelSurface(*d.renderer, material);
    // Skipped before mesh() and maps(), so an invisible part causes no upload.
    if (draw.surface.invisible()) continue;
    draw.mesh = &mesh(e, *model, part.mesh);
    draw.material = &material;
    draw.maps = maps(e, *model, material);
    if (base) draw.maps.baseColor = base;
    if (emission) {
      draw.maps.emission = emission;
      // A material without an emission map may have a factor of 0, which would turn the
      // replacement black.
      if (!material.emission.present()) draw.maps.emissive = Vec3(1.0f);  // the picture glows as it is
    }
    if (normal && pixelLight_) draw.maps.normal = normal;
    draw.model = d.model * part.matrix;
    draw.translucent = modelTranslucent(material, draw.surface);
    // Worked out after the replacements, so it follows the emission in use: an emissive of 1 gives
    // a glow of 0.5.
    if (draw.maps.emission) draw.maps.glow = draw.maps.emissive * 0.5f;
    out(draw);
  }
}

void GlModelCache::releaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.model.expired()) {
      // Pictures shared with a model still in use survive this, as their count stays above zero.
      // The erase returns the next iterator, so the loop advances only in the other branch.
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GlModelCache::Stats GlModelCache::stats() const {
  Stats s;
  for (const auto& [key, e] : entries_) {
    ++s.models;
    const std::shared_ptr<const Model> m = e.model.lock();
    for (std::size_t i = 0; i < e.meshes.size(); ++i) {
      if (!e.meshes[i].vao) continue;
      ++s.meshes;
      // Buffer sizes come from the model's own arrays, so a mesh whose model is already gone is
      // counted without bytes.
      if (m)
        s.gpuBytes += m->meshes[i].vertices.size() * sizeof(ModelVertex) +
                      m->meshes[i].indices.size() * (e.meshes[i].indexType == GL_UNSIGNED_SHORT ? 2 : 4);
    }
  }
  for (const auto& [key, p] : pictures_)
    if (p.texture.id) {
      ++s.textures;
      // Four bytes a pixel, and a third more for the mipmaps (1 + 1/4 + 1/16 and so on): 256 x 256
      // gives 262144 bytes, 349525 with them.
      s.gpuBytes += std::size_t(p.texture.width) * std::size_t(p.texture.height) * 4 * 4 / 3;
    }
  return s;
}

}  // namespace eng

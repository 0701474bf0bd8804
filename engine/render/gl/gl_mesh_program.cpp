/*
 * Assembles shader variants from one pair of GLSL bodies, keeps them by bit mask, and feeds them
 * camera and item values. For each camera beginCamera() comes first and only stores values; for
 * each item variantOf() picks the mask, use() binds that program, and setItem() writes to
 * whichever program use() made current. Variants are compiled when first asked for, and each
 * remembers the serial of the camera whose values it holds, so camera uniforms are sent once per
 * variant and camera.
 */
#include "engine/render/gl/gl_mesh_program.h"

#include <epoxy/gl.h>

#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/scene_lighting.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// What both stages share: the light of the scene and the tone curve.
constexpr const char* kCommon = R"(
uniform vec4 uBase;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uTowardLight;
uniform vec3 uKey;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogParams;
uniform float uExposure;
// The filmic curve, display encoding included (scene_lighting.cpp has the same).
vec3 filmic(vec3 c) {
  vec3 x = max(vec3(0.0), c * uExposure - 0.004);
  return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}
// Sky and ground light by the way the surface faces, and the key light with a little wrap.
vec3 diffuseLight(vec3 n, float nl) {
  return mix(uGround, uSky, n.y * 0.5 + 0.5) + uKey * max((nl + 0.2) * (1.0 / 1.2), 0.0);
}
// The key light's highlight by roughness (a fully rough surface scatters it into its
// diffuse light: none).
float highlight(vec3 n, float nl, vec3 towardEye, float roughness) {
  vec3 h = normalize(uTowardLight + towardEye);
  float shininess = exp2(10.0 * (1.0 - roughness) + 1.0);
  float gloss = (1.0 - roughness) * (1.0 - roughness);
  return pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) * 0.125 * max(nl, 0.0) * gloss;
}
)";

// Plain surfaces are lit at their vertices (exact for the flat faces of the built-in shapes
// under a light from one direction); surfaces with maps at each pixel.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent;
layout(location = 4) in vec2 aUv1;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uHandedness;
out vec2 vUv;
#if defined(MAPS) && defined(VERTEX_LIGHT)
uniform float uRoughness;
out vec2 vUv1;
out vec3 vLight;
out float vHighlight;
#elif defined(MAPS)
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTangent;
out vec2 vUv1;
#else
out vec3 vLight;
out vec3 vDisplay;
#endif
#ifdef DISSOLVE
out vec3 vLocal;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vUv = aUv;
#if defined(MAPS) && defined(VERTEX_LIGHT)
  vec3 n = normalize(uNormalMatrix * aNormal);
  float nl = dot(n, uTowardLight);
  vLight = diffuseLight(n, nl);
  vHighlight = highlight(n, nl, normalize(uEye - world.xyz), uRoughness);
  vUv1 = aUv1;
#elif defined(MAPS)
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w * uHandedness);
  vUv1 = aUv1;
#else
  vec3 n = normalize(uNormalMatrix * aNormal);
  vLight = diffuseLight(n, dot(n, uTowardLight));
  vDisplay = filmic(uBase.rgb * vLight + uEmission);
#endif
#ifdef DISSOLVE
  vLocal = aPosition;
#endif
}
)";

// The plain variant takes its finished colour from the vertices; with a picture, the tone curve
// has to run here, after the texel is applied. With per-pixel maps, the interpolated tangent is
// first made perpendicular to the normal again. A mesh without tangents reads zero there, so the
// length test keeps the vertex normal instead of dividing by zero. Back faces flip both normal and
// handedness. The vertex-lit variant samples just the base and baked maps, so normal and material
// maps have no effect in it.
constexpr const char* kFragment = R"(
in vec2 vUv;
#if defined(MAPS) && defined(VERTEX_LIGHT)
in vec2 vUv1;
in vec3 vLight;
in float vHighlight;
uniform sampler2D uBakedMap;
uniform float uBakedScale;
uniform float uMetallic;
#elif defined(MAPS)
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUv1;
uniform sampler2D uNormalMap;
uniform sampler2D uMaterialMap;
uniform sampler2D uEmissionMap;
uniform sampler2D uBakedMap;
uniform float uNormalScale;
uniform vec3 uEmissive;
uniform float uBakedScale;
uniform float uRoughness;
uniform float uMetallic;
#else
in vec3 vLight;
in vec3 vDisplay;
#endif
#ifdef DISSOLVE
in vec3 vLocal;
uniform float uDissolve;
uniform float uAlphaCutoff;
#endif
#ifdef BASE_MAP
uniform sampler2D uBaseMap;
#endif
uniform vec3 uFog;  // the fog's display colour
uniform vec4 uDim;  // the later cameras' backdrops: colour x a + rgb
out vec4 fragColor;

// sRGB-encoded texel -> linear light (a close polynomial of the exact curve).
vec3 decode(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
#ifdef DISSOLVE
float cellNoise(vec3 p) { return fract(sin(dot(floor(p), vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
#endif

void main() {
#ifdef DISSOLVE
  if (cellNoise(vLocal * 16.0) < uDissolve) discard;
#endif
  vec4 base = uBase;
#ifdef BASE_MAP
  vec4 texel = texture(uBaseMap, vUv);
  base *= vec4(decode(texel.rgb), texel.a);
#endif
#ifdef DISSOLVE
  if (base.a < uAlphaCutoff) discard;
#endif
#if defined(MAPS) && defined(VERTEX_LIGHT)
  vec3 light = vLight * decode(texture(uBakedMap, vUv1).rgb) * uBakedScale;
  vec3 f0 = mix(vec3(0.04), base.rgb, uMetallic);
  vec3 color = filmic(base.rgb * (1.0 - uMetallic) * light + f0 * (uKey * vHighlight + light * uMetallic) + uEmission);
#elif defined(MAPS)
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 tn = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
  tn.xy *= uNormalScale;
  vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
  float tl = length(t);
  if (tl > 1e-5) {
    t /= tl;
    vec3 b = cross(n, t) * (gl_FrontFacing ? vTangent.w : -vTangent.w);
    n = normalize(t * tn.x + b * tn.y + n * max(tn.z, 0.0));
  }
  vec4 mr = texture(uMaterialMap, vUv);
  float roughness = uRoughness * mr.g;
  float metallic = uMetallic * mr.b;
  vec3 emission = uEmission + decode(texture(uEmissionMap, vUv).rgb) * uEmissive;
  vec3 baked = decode(texture(uBakedMap, vUv1).rgb) * uBakedScale;
  float nl = dot(n, uTowardLight);
  float shine = highlight(n, nl, normalize(toEye), roughness);
  vec3 f0 = mix(vec3(0.04), base.rgb, metallic);
  vec3 light = diffuseLight(n, nl) * baked;
  // A metal has no diffuse light of its own; it shows the light around it in its colour.
  vec3 color = filmic(base.rgb * (1.0 - metallic) * light + f0 * (uKey * shine + light * metallic) + emission);
#else
#ifdef BASE_MAP
  vec3 color = filmic(base.rgb * vLight + uEmission);
#else
  vec3 color = vDisplay;
#endif
#endif
  // The fog by the depth in front of the eye: 1 / w of the projection (no sums for it).
  float fogRise = clamp((1.0 / gl_FragCoord.w - uFogParams.x) * uFogParams.y, 0.0, 1.0);
  float fog = fogRise * fogRise * (3.0 - 2.0 * fogRise) * uFogParams.z;
  fragColor = vec4(mix(color, uFog, fog) * uDim.a + uDim.rgb, base.a);
}
)";

// The version directive must come before the other code, so it is added here and the defines
// follow it. MAPS brings BASE_MAP with it. VERTEX_LIGHT has an effect only together with MAPS,
// because the bodies test the two as a pair.
std::string source(const char* body, unsigned variant) {
  std::string s = "#version 330 core\n";
  if (variant & GlMeshProgram::kMaps) s += "#define MAPS 1\n#define BASE_MAP 1\n";
  if (variant & GlMeshProgram::kBaseMap) s += "#define BASE_MAP 1\n";
  if (variant & GlMeshProgram::kDissolve) s += "#define DISSOLVE 1\n";
  if (variant & GlMeshProgram::kVertexLight) s += "#define VERTEX_LIGHT 1\n";
  return s + kCommon + body;
}

}  // namespace

// Only the plain variant is compiled up front, so a failure there is reported to the caller; use()
// logs failures of the others.
bool GlMeshProgram::init(std::string& problem) { return build(0, problem); }

// The choice depends on which maps are present, not on their contents. An item with just a
// baked-light map gets kMaps | kVertexLight when pixelLight is false, and kMaps alone when it is
// true.
unsigned GlMeshProgram::variantOf(const DrawItem& item, bool pixelLight) {
  unsigned v = 0;
  if (item.maps.normal || item.maps.metallicRoughness || item.maps.emission || item.maps.bakedLight) {
    // kBaseMap is not needed beside kMaps, whose shader samples a base picture anyway; setItem()
    // binds white if the item has none.
    v |= kMaps;
    // Lit at the vertices, only an emission map still needs every pixel.
    if (!pixelLight && !item.maps.emission) v |= kVertexLight;
  } else if (item.maps.baseColor) {
    v |= kBaseMap;
  }
  // Both effects discard fragments, so they share a variant. Other items run a shader without
  // discard, which can otherwise cost the driver its early depth test.
  if (item.surface.dissolve > 0 || item.alphaCutoff > 0) v |= kDissolve;
  return v;
}

// Compiles one variant and replaces its program only on success. The index is not checked here, so
// callers must pass one below kVariants, as use() does by its modulo.
bool GlMeshProgram::build(unsigned variant, std::string& problem) {
  Variant& v = variants_[variant];
  auto p = std::make_unique<GlProgram>();
  const std::string name = "mesh" + std::string(variant & kMaps ? " with maps" : "") +
                           std::string(variant & kBaseMap ? " with a picture" : "") +
                           std::string(variant & kDissolve ? " dissolving" : "") +
                           std::string(variant & kVertexLight ? " lit at its vertices" : "");
  if (!p->build(name.c_str(), source(kVertex, variant).c_str(), source(kFragment, variant).c_str(), problem)) {
    // Remembered so that use() does not compile and log the same failure again for each item.
    v.failed = true;
    return false;
  }
  // OpenGL reports location -1 for a name the linked program does not use and ignores uploads to
  // it, so one list serves variants with different uniforms.
  Uniforms& u = v.u;
  u.model = p->uniform("uModel");
  u.viewProj = p->uniform("uViewProj");
  u.normalMatrix = p->uniform("uNormalMatrix");
  u.handedness = p->uniform("uHandedness");
  u.base = p->uniform("uBase");
  u.emission = p->uniform("uEmission");
  u.dissolve = p->uniform("uDissolve");
  u.alphaCutoff = p->uniform("uAlphaCutoff");
  u.roughness = p->uniform("uRoughness");
  u.metallic = p->uniform("uMetallic");
  u.normalScale = p->uniform("uNormalScale");
  u.emissive = p->uniform("uEmissive");
  u.bakedScale = p->uniform("uBakedScale");
  u.eye = p->uniform("uEye");
  u.towardLight = p->uniform("uTowardLight");
  u.key = p->uniform("uKey");
  u.sky = p->uniform("uSky");
  u.ground = p->uniform("uGround");
  u.fog = p->uniform("uFog");
  u.fogParams = p->uniform("uFogParams");
  u.exposure = p->uniform("uExposure");
  u.dim = p->uniform("uDim");
  // Sampler units are stored in the program itself, so they are set once here; the program must be
  // in use for the calls to reach it.
  p->use();
  glUniform1i(p->uniform("uBaseMap"), kBaseUnit);
  glUniform1i(p->uniform("uNormalMap"), kNormalUnit);
  glUniform1i(p->uniform("uMaterialMap"), kMaterialUnit);
  glUniform1i(p->uniform("uEmissionMap"), kEmissionUnit);
  glUniform1i(p->uniform("uBakedMap"), kBakedUnit);
  v.program = std::move(p);
  // The new program holds no camera's values yet, and the reset serial makes use() upload them.
  v.cameraSerial = 0;
  // Building has changed the bound program, so the record of the current variant no longer holds.
  current_ = nullptr;
  return true;
}

void GlMeshProgram::beginCamera(const Mat4& viewProj, Vec3 eye, const ShadingParams& s, const Vec4& dim) {
  // Raising the serial marks the values in each built variant as out of date without touching the
  // programs that this camera may never use.
  ++cameraSerial_;
  viewProj_ = viewProj;
  eye_ = eye;
  const float range = s.fogEnd - s.fogStart;
  camera_ = Camera{s.towardLight, s.key, s.sky, s.ground, s.skyDisplay(),
                   Vec3(s.fogStart, range > 1e-4f ? 1.0f / range : 1e4f, s.fogMax), s.exposure, dim};
  // Without this, use() would return early for the variant bound last and leave it with the
  // previous camera's values.
  current_ = nullptr;
}

// Writes to the bound program, so the variant's program has to be in use before the call.
void GlMeshProgram::uploadCamera(Variant& v) {
  const Uniforms& u = v.u;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj_[0][0]);
  glUniform3fv(u.eye, 1, &eye_[0]);
  glUniform3fv(u.towardLight, 1, &camera_.towardLight[0]);
  glUniform3fv(u.key, 1, &camera_.key[0]);
  glUniform3fv(u.sky, 1, &camera_.sky[0]);
  glUniform3fv(u.ground, 1, &camera_.ground[0]);
  glUniform3fv(u.fog, 1, &camera_.fog[0]);
  glUniform3fv(u.fogParams, 1, &camera_.fogParams[0]);
  glUniform1f(u.exposure, camera_.exposure);
  glUniform4fv(u.dim, 1, &camera_.dim[0]);
  v.cameraSerial = cameraSerial_;
}

// Makes a variant current, compiling it if needed. On false the earlier variant stays recorded as
// current, so the caller must skip the item instead of going on to setItem().
bool GlMeshProgram::use(unsigned variant) {
  Variant& v = variants_[variant % kVariants];
  // This shortcut trusts that no other program was bound since the last call; after another pass
  // has drawn, beginCamera() has to come first.
  if (current_ == &v) return true;
  if (!v.program) {
    // A variant that failed once is refused quietly from then on.
    if (v.failed) return false;
    std::string problem;
    if (!build(variant % kVariants, problem)) {
      log::errorIn("render", "the ", problem, "; what needs it is not drawn");
      return false;
    }
  }
  v.program->use();
  if (v.cameraSerial != cameraSerial_) uploadCamera(v);
  current_ = &v;
  currentIndex_ = variant % kVariants;
  return true;
}

// Sends one item's values to the current variant. That variant should be the one variantOf() chose
// for this item, since the mask decides which uniforms and textures are set.
void GlMeshProgram::setItem(const DrawItem& item, GlTextureCache& textures) {
  if (!current_) return;
  const Uniforms& u = current_->u;
  // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1),
  // the normal (1, 1, 0) becomes (0.5, 1, 0). It needs an invertible matrix, and visitDrawn()
  // leaves out nearly singular ones.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  const Vec4 base(item.baseLinear, item.surface.alpha);
  glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  // A mirroring matrix reverses the cross product of normal and tangent, so the sign turns the
  // bitangent back.
  glUniform1f(u.handedness, item.mirrored ? -1.0f : 1.0f);
  glUniform4fv(u.base, 1, &base[0]);
  glUniform3fv(u.emission, 1, &item.emissionLinear[0]);
  if (currentIndex_ & kDissolve) {
    glUniform1f(u.dissolve, item.surface.dissolve);
    glUniform1f(u.alphaCutoff, item.alphaCutoff);
  }
  // The remaining variants sample no texture, so the texture bindings can stay as they are.
  if (!(currentIndex_ & (kMaps | kBaseMap))) return;
  // The stand-ins first: making one binds it to the active unit.
  const unsigned white = textures.white().id, black = textures.black().id, flat = textures.flatNormal().id;
  glActiveTexture(GL_TEXTURE0 + kBaseUnit);
  glBindTexture(GL_TEXTURE_2D, item.maps.baseColor ? item.maps.baseColor->id : white);
  if (!(currentIndex_ & kMaps)) return;
  glUniform1f(u.roughness, item.maps.roughness);
  glUniform1f(u.metallic, item.maps.metallic);
  // The strength that scales the emission map here also scales maps.glow in the glow pass, so the
  // surface and its halo brighten together.
  const Vec3 emissive = item.maps.emissive * item.surface.emissionScale;
  glUniform1f(u.normalScale, item.maps.normalScale);
  glUniform3fv(u.emissive, 1, &emissive[0]);
  glUniform1f(u.bakedScale, item.maps.bakedLightScale);
  // Units keep their texture from item to item, so an absent map must be replaced by a neutral one
  // or the previous item's would show.
  const auto bind = [](int unit, const GlTexture* t, unsigned fallback) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, t ? t->id : fallback);
  };
  bind(kNormalUnit, item.maps.normal, flat);
  bind(kMaterialUnit, item.maps.metallicRoughness, white);
  bind(kEmissionUnit, item.maps.emission, black);
  bind(kBakedUnit, item.maps.bakedLight, white);
  // Leaves unit 0 active, so that a later bind that does not choose a unit lands there.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng

#include "engine/render/view_frustum.h"

#include <algorithm>
#include <cmath>

namespace eng {

Bounds Bounds::transformed(const Mat4& m) const {
  // Arvo's way: each output axis is the translation plus, per input axis, the smaller and
  // the larger of the two products.
  Bounds out{Vec3(m[3]), Vec3(m[3])};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) {
      const float a = m[col][row] * min[col], b = m[col][row] * max[col];
      out.min[row] += std::min(a, b);
      out.max[row] += std::max(a, b);
    }
  return out;
}

float Bounds::extentAlong(Vec3 a) const {
  const Vec3 half = (max - min) * 0.5f;
  return std::abs(a.x) * half.x + std::abs(a.y) * half.y + std::abs(a.z) * half.z;
}

ViewFrustum::ViewFrustum(const Mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;  // left
  planes_[1] = r3 - r0;  // right
  planes_[2] = r3 + r1;  // bottom
  planes_[3] = r3 - r1;  // top
  planes_[4] = r3 + r2;  // near
  planes_[5] = r3 - r2;  // far
}

bool ViewFrustum::mayShow(const Bounds& b) const {
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    const Vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace eng

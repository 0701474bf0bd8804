#pragma once

namespace eng {

// Registers BoxCollider, SphereCollider, Camera and MeshRenderer with the component
// registry. Safe to call more than once.
void registerPhysicsAndRenderTypes();

}  // namespace eng

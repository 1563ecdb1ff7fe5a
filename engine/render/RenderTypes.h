#pragma once
// Hooks the renderer into the resource loader and the type registry: loaders for textures
// (".png", ".jpg", ".jpeg") and fonts (".ttf", ".otf", ".ttc"), the "SpriteSheet", "RenderSettings"
// and "Material" data assets, and the components "Camera", "SpriteRenderer", "MeshRenderer",
// "Light2D", "ParticleSystem", "Animator", "BoxCollider" and "CircleCollider" for scene files.

namespace engine {

/// Once at start-up, on the main thread, before content loads. Calling it again does nothing.
void RegisterRenderTypes();

}  // namespace engine

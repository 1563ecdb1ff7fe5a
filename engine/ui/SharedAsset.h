#pragma once
// A shared pointer that keeps a loaded asset's handle (and so the asset) alive: for widgets that
// hold sheets, textures or fonts as shared pointers whatever made them.

#include <memory>

#include "engine/assets/Asset.h"

namespace engine::ui {

template <class T>
std::shared_ptr<T> ShareAsset(assets::Asset<T> asset) {
    T* object = asset.get();
    if (!object) return nullptr;
    auto holder = std::make_shared<assets::Asset<T>>(std::move(asset));
    return std::shared_ptr<T>(holder, object);
}

}  // namespace engine::ui

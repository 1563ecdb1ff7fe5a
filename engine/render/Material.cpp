#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/ResourceValues.h"

namespace engine {
namespace {

template <class T>
auto* FindNamed(std::vector<T>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}
template <class T, class V>
void SetNamed(std::vector<T>& list, std::string_view name, const V& value) {
    if (T* e = FindNamed(list, name)) {
        e->value = value;
        return;
    }
    T e;
    e.name = std::string(name);
    e.value = value;
    list.push_back(std::move(e));
}

}  // namespace

void MaterialTexture::Describe(assets::TypeBuilder<MaterialTexture>& t) {
    t.Field("name", &MaterialTexture::name)
        .Field("texture", &MaterialTexture::texture)
        .Field("offset", &MaterialTexture::offset)
        .Field("scale", &MaterialTexture::scale);
}
void MaterialFloat::Describe(assets::TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}
void MaterialColor::Describe(assets::TypeBuilder<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

// --- MaterialPropertyBlock ---

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetNamed(floats_, name, value); }
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) { SetNamed(colors_, name, value); }
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const MaterialFloat* f = FindNamed(floats_, name);
    return f ? f->value : fallback;
}
Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    const MaterialColor* c = FindNamed(colors_, name);
    return c ? c->value : fallback;
}
bool MaterialPropertyBlock::HasFloat(std::string_view name) const { return FindNamed(floats_, name) != nullptr; }
bool MaterialPropertyBlock::HasColor(std::string_view name) const { return FindNamed(colors_, name) != nullptr; }
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}

// --- Material ---

assets::Asset<Material> Material::Create(MaterialMode mode) {
    auto m = std::make_shared<Material>();
    m->mode_ = mode;
    return assets::Asset<Material>::Own(std::move(m));
}

void Material::setMode(MaterialMode mode) { Set(mode_, mode); }
void Material::setRenderQueue(int queue) { Set(renderQueue_, queue); }
void Material::setUnderTexture(std::string name) { Set(under_, std::move(name)); }
void Material::setOverlayTexture(std::string name) { Set(overlay_, std::move(name)); }
void Material::setOverlayStrength(std::string name) { Set(overlayStrength_, std::move(name)); }
void Material::setBrightness(std::string name) { Set(brightness_, std::move(name)); }

const MaterialTexture* Material::FindTexture(std::string_view name) const { return FindNamed(textures_, name); }

MaterialTexture& Material::TextureSlot(std::string_view name) {
    if (MaterialTexture* t = FindNamed(textures_, name)) return *t;
    textures_.push_back({.name = std::string(name)});
    return textures_.back();
}

TexturePtr Material::GetTexture(std::string_view name) const {
    const MaterialTexture* t = FindTexture(name);
    return t ? t->texture : nullptr;
}
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialTexture* t = FindTexture(name);
    return t ? t->offset : glm::vec2(0.0f);
}
glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const MaterialTexture* t = FindTexture(name);
    return t ? t->scale : glm::vec2(1.0f);
}
void Material::SetTexture(std::string_view name, TexturePtr texture) { Set(TextureSlot(name).texture, std::move(texture)); }
void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) { Set(TextureSlot(name).offset, offset); }
void Material::SetTextureScale(std::string_view name, glm::vec2 scale) { Set(TextureSlot(name).scale, scale); }
bool Material::HasTexture(std::string_view name) const { return FindTexture(name) != nullptr; }

float Material::GetFloat(std::string_view name) const {
    const MaterialFloat* f = FindNamed(floats_, name);
    return f ? f->value : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) {
    SetNamed(floats_, name, value);
    Changed();
}
bool Material::HasFloat(std::string_view name) const { return FindNamed(floats_, name) != nullptr; }

Color Material::GetColor(std::string_view name) const {
    const MaterialColor* c = FindNamed(colors_, name);
    return c ? c->value : Color::white();
}
void Material::SetColor(std::string_view name, const Color& value) {
    SetNamed(colors_, name, value);
    Changed();
}
bool Material::HasColor(std::string_view name) const { return FindNamed(colors_, name) != nullptr; }

void Material::Describe(assets::TypeBuilder<Material>& t) {
    t.Field("mode", &Material::mode_)
        .Field("renderQueue", &Material::renderQueue_)
        .Field("underTexture", &Material::under_)
        .Field("overlayTexture", &Material::overlay_)
        .Field("overlayStrength", &Material::overlayStrength_)
        .Field("brightness", &Material::brightness_)
        .Field("textures", &Material::textures_)
        .Field("floats", &Material::floats_)
        .Field("colors", &Material::colors_);
}

}  // namespace engine

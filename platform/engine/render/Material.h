#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"

namespace Engine::Render {

// Shader property names become small integer ids, the same id for the same name for the whole run.
class ShaderProperty {
public:
    static int ToID(std::string_view name);
    static const std::string& NameOf(int id);
};

// A texture reference of a material: an id of the shared texture table (images, placeholders, render
// targets); 0 is plain white.
struct TextureRef {
    int id = 0;
    bool operator==(const TextureRef&) const = default;
};

using PropertyValue = std::variant<float, int, Color, Vector4, TextureRef>;

// Values by property id, kept sorted by id so that lookups and comparisons are cheap and order-independent.
// Every change takes a new stamp from one run-wide counter, so sets with the same stamp hold the same values
// (copies share the stamp of their source until either changes).
class PropertySet {
public:
    PropertySet() = default;
    // Copied, never moved: a moved-from set would keep a stamp that no longer matches its values.
    PropertySet(const PropertySet&) = default;
    PropertySet& operator=(const PropertySet&) = default;

    void Set(int id, PropertyValue value);
    // Set for a value of one kind: changed in place when the id holds that kind already.
    template <typename T>
    void SetTyped(int id, const T& value);
    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Clear();
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // 0 for a set that never changed (empty).
    uint64_t stamp() const { return stamp_; }
    // Copies our values into `target`, replacing its values of the same ids.
    void OverlayOnto(PropertySet& target) const;

    float GetFloat(int id, float fallback = 0.0f) const;
    int GetInt(int id, int fallback = 0) const;
    Color GetColor(int id, Color fallback = Color::white()) const;
    Vector4 GetVector(int id, Vector4 fallback = {}) const;
    TextureRef GetTexture(int id) const;

private:
    using Entry = std::pair<int, PropertyValue>;
    // Sets of a few values (a renderer's block) keep them in place, next to their owner; more move to the heap.
    static constexpr size_t kInline = 4;
    std::span<Entry> entries() { return {size_ <= kInline ? inline_.data() : spilled_.data(), size_}; }
    std::span<const Entry> entries() const { return {size_ <= kInline ? inline_.data() : spilled_.data(), size_}; }

    // The count first and the stamp last: a renderer's block lies between its look and the line before, where a
    // change reads the count and the first values, and a draw the stamp alone.
    size_t size_ = 0;
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> spilled_; // all the values once there are more than kInline
    uint64_t stamp_ = 0;
};

// A named shader: only its name and the queue it draws in; the drawing backends blend every shader alike.
struct Shader {
    std::string name;
    int renderQueue = 2000;
    // The same name gives the same shader; unknown names are created on first use.
    static std::shared_ptr<const Shader> Find(std::string_view name);
};

// Property values reached by name or by id: what a material and a property block both offer.
class ShaderValues {
public:
    void SetFloat(std::string_view name, float v) { values_.SetTyped(ShaderProperty::ToID(name), v); }
    void SetFloat(int id, float v) { values_.SetTyped(id, v); }
    void SetInt(std::string_view name, int v) { values_.SetTyped(ShaderProperty::ToID(name), v); }
    void SetInt(int id, int v) { values_.SetTyped(id, v); }
    void SetColor(std::string_view name, Color v) { values_.SetTyped(ShaderProperty::ToID(name), v); }
    void SetColor(int id, Color v) { values_.SetTyped(id, v); }
    void SetVector(std::string_view name, Vector4 v) { values_.SetTyped(ShaderProperty::ToID(name), v); }
    void SetVector(int id, Vector4 v) { values_.SetTyped(id, v); }
    void SetTexture(std::string_view name, TextureRef t) { values_.SetTyped(ShaderProperty::ToID(name), t); }
    void SetTexture(int id, TextureRef t) { values_.SetTyped(id, t); }

    bool HasProperty(std::string_view name) const { return values_.Has(ShaderProperty::ToID(name)); }
    bool HasProperty(int id) const { return values_.Has(id); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(ShaderProperty::ToID(name)); }
    float GetFloat(int id) const { return values_.GetFloat(id); }
    int GetInt(std::string_view name) const { return values_.GetInt(ShaderProperty::ToID(name)); }
    int GetInt(int id) const { return values_.GetInt(id); }
    Color GetColor(std::string_view name) const { return values_.GetColor(ShaderProperty::ToID(name)); }
    Color GetColor(int id) const { return values_.GetColor(id); }
    Vector4 GetVector(std::string_view name) const { return values_.GetVector(ShaderProperty::ToID(name)); }
    Vector4 GetVector(int id) const { return values_.GetVector(id); }
    TextureRef GetTexture(std::string_view name) const { return values_.GetTexture(ShaderProperty::ToID(name)); }
    TextureRef GetTexture(int id) const { return values_.GetTexture(id); }

    const PropertySet& values() const { return values_; }

protected:
    PropertySet values_;
};

// A shader with property values. Renderers share a material (`sharedMaterial`) until someone asks for their
// own copy (`Renderer::material()`); per-renderer differences belong in a property block instead.
class Material : public ShaderValues {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    // Copies name, shader, values and flags (an instance material).
    Material(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return *shader_; }
    void setShader(std::shared_ptr<const Shader> shader);
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    bool enableInstancing = false;

    // "_MainTex" and "_Color".
    TextureRef mainTexture() const;
    void setMainTexture(TextureRef t);
    Color color() const;
    void setColor(Color c);

private:
    std::string name_;
    std::shared_ptr<const Shader> shader_;
    int renderQueue_ = 2000;
};

// Per-renderer overrides of material values, applied when the renderer draws; the material stays shared.
class MaterialPropertyBlock : public ShaderValues {
public:
    void Clear() { values_.Clear(); }
    bool isEmpty() const { return values_.empty(); }
};

// What a draw uses of a material and a block: its texture ("_DecalColorMap" when set, else "_MainTex"), tint
// and the shader states the backends show ("_State" 1 flashes "_HitColor", 2 dissolves by
// "_DissolveClip"/"_DissloveFade", "_Opacity" fades, "_Fill" cuts a bar).
struct ResolvedLook {
    int texture = 0;
    Color tint = Color::white();
    Color hitColor = Color::clear();
    int queue = 2000;
    float fill = 1.0f;
};
ResolvedLook Resolve(const Material* material, const MaterialPropertyBlock* block);

} // namespace Engine::Render

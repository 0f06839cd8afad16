#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "look/TileMeshFactory.h"

namespace hexmoor::platform {
class MeshRenderer;
}  // namespace hexmoor::platform

namespace hexmoor::look {

using platform::MeshRenderer;

// The drawn tile: sits on the model's root next to its MeshFilter and six-slot MeshRenderer (slot i
// paints side i). Decorations (trees, houses, mills...) live on a child and follow the materials:
// whoever repaints a slot with a side kind's material (TileMeshFactory::SideMaterial, named after the
// kind) gets that kind's decorations on the next frame.
class TileVisual : public platform::Component {
public:
    using SideKinds = TileMeshFactory::SideKinds;
    using SideColors = std::array<Vector4, 6>;

    // A tile model under `parent` (or a root) painted with six kinds; colours default per kind.
    static TileVisual* Create(const SideKinds& kinds, Transform* parent = nullptr, const SideColors* colors = nullptr);

    void SetSide(int side, const std::string& kind, const Vector4& color);
    void SetSides(const SideKinds& kinds, const SideColors* colors = nullptr);
    SideKinds kinds() const;
    MeshRenderer* meshRenderer() const;
    GameObject* decorations() const;

    // The unconfirmed tile: lifted a little, glowing softly and breathing so the eye finds it.
    void SetHighlighted(bool on);
    bool highlighted() const { return highlighted_; }
    float liftHeight = 0.18f;
    // A brief glow of `color` that rises fast and fades over `seconds`, with a hop of `hop` world
    // units up and down, starting after `delay` seconds: a scoring chain, a quest closed on the tile.
    // A new flash replaces the one running.
    void Flash(const Vector3& color, float seconds, float hop = 0.0f, float delay = 0.0f);
    bool flashing() const { return flashAge_ < flashDuration_; }
    // Decorations of tiles smaller than this on screen are left out: they would be a few pixels.
    static constexpr float kDecorationMinPixels = 40.0f;
    // Below this size a tile is drawn as six flat triangles: its rim would be under two pixels.
    static constexpr float kFarTilePixels = 16.0f;

    void LateUpdate() override;
    // Rebuilds the decorations when the slots' materials changed.
    void Refresh();

private:
    friend class TileFlashes;
    static constexpr float kSettled = 1e-4f;  // a lift this close to its target is done
    // Looked up once, and again only if gone: a glowing tile asks every frame.
    MeshRenderer* renderer() const {
        MeshRenderer* r = renderer_.get();
        return r ? r : FindRenderer();
    }
    MeshRenderer* decorationRenderer() const {
        MeshRenderer* r = decorationRenderer_.get();
        return r ? r : FindDecorationRenderer();
    }
    MeshRenderer* FindRenderer() const;
    MeshRenderer* FindDecorationRenderer() const;
    // Both renderers: drawn from the chunks' buffers (settled) or every frame (glowing).
    void SetStatic(bool on);
    // One frame of lift, breathing and flash.
    void Animate(float dt, MeshRenderer* r, MeshRenderer* dr);
    // A frame of a flash stepped by TileFlashes; false once the tile is no longer theirs.
    bool StepFlash(float dt);

    // Looked up once; LateUpdate runs only while the tile moves, glows or has new slots or season.
    mutable platform::Ref<MeshRenderer> renderer_, decorationRenderer_;
    // The outline of the highlighted tile and its shadow, made when first highlighted.
    platform::Ref<GameObject> cue_, shadow_;
    uint64_t materialsSeen_ = ~uint64_t{0};
    uint64_t seasonSeen_ = 0;
    bool highlighted_ = false;
    float lift_ = 0.0f;
    float phase_ = 0.0f;
    Vector3 flashColor_{0.0f};
    float flashHop_ = 0.0f;
    float flashAge_ = 0.0f;
    float flashDuration_ = 0.0f;
    bool flashDriven_ = false;  // its flash is stepped by TileFlashes
    bool flashListed_ = false;  // on TileFlashes' list (until its next step, once no longer driven)
};

}  // namespace hexmoor::look

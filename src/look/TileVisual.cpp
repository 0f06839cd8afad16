/*
 * Builds a tile's model and drives its lift, glow and flash. The six material slots are the record
 * of what the tile shows: a repaint changes them, and Refresh reads the kinds back from the
 * material names to choose the decoration mesh. Highlight and flash just set state; Animate turns
 * that state into a height and an emission, called either from LateUpdate or from StepFlash, with
 * flashDriven_ deciding which. A tile at rest goes back to static drawing and leaves the late
 * update.
 */
#include "look/TileVisual.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "look/TileFlashes.h"

namespace hexmoor::look {

using namespace platform;

TileVisual* TileVisual::Create(const SideKinds& kinds, Transform* parent, const SideColors* colors) {
    GameObject* go = GameObject::Create("HexModel");
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    // The near and far meshes are shared between tiles; what differs per tile is the material
    // slots and the decoration mesh.
    go->AddComponent<MeshFilter>()->SetSharedMesh(TileMeshFactory::TileMesh());
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->lodMesh = TileMeshFactory::TileMeshFar();
    renderer->lodPixels = kFarTilePixels;
    std::vector<MaterialPtr> slots(6);
    for (int i = 0; i < 6; ++i)
        slots[i] = TileMeshFactory::SideMaterial(kinds[i], colors ? (*colors)[i] : TileMeshFactory::DefaultColor(kinds[i]));
    renderer->SetSharedMaterials(std::move(slots));
    // The child's name matters: FindDecorationRenderer looks it up as "Decorations", so renaming
    // it here alone would leave tiles without decorations.
    GameObject* deco = GameObject::Create("Decorations");
    deco->transform()->SetParent(go->transform(), false);
    deco->SetLayer(go->layer());
    deco->AddComponent<MeshFilter>();
    auto* decoRenderer = deco->AddComponent<MeshRenderer>();
    decoRenderer->SetSharedMaterial(TileMeshFactory::DecorationMaterial());
    decoRenderer->lodMinPixels = kDecorationMinPixels;
    // Added once both renderers exist, because the Refresh below looks them up to fill the still
    // empty decoration mesh.
    auto* visual = go->AddComponent<TileVisual>();
    visual->Refresh();
    return visual;
}

MeshRenderer* TileVisual::meshRenderer() const { return renderer(); }

MeshRenderer* TileVisual::FindRenderer() const {
    renderer_.Reset(GetComponent<MeshRenderer>());
    // The renderer gets this visual as its materials watcher on each fresh lookup, so a replaced
    // renderer is watched too. The cast is needed because the lookup is const.
    if (MeshRenderer* r = renderer_.get()) r->materialsWatcher.Reset(const_cast<TileVisual*>(this));
    return renderer_.get();
}

GameObject* TileVisual::decorations() const {
    MeshRenderer* r = decorationRenderer();
    return r ? r->gameObject() : nullptr;
}

MeshRenderer* TileVisual::FindDecorationRenderer() const {
    Transform* t = transform()->Find("Decorations");
    decorationRenderer_.Reset(t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr);
    return decorationRenderer_.get();
}

void TileVisual::SetSide(int side, const std::string& kind, const Vector4& color) {
    MeshRenderer* r = meshRenderer();
    if (!r || side < 0 || side > 5) return;
    auto slots = r->sharedMaterials();
    // Guarantees that slots[side] exists even if the renderer held fewer than six materials; added
    // slots stay null and read back as an empty kind.
    slots.resize(6);
    slots[side] = TileMeshFactory::SideMaterial(kind, color);
    r->SetSharedMaterials(std::move(slots));
    Refresh();
}

void TileVisual::SetSides(const SideKinds& kinds, const SideColors* colors) {
    MeshRenderer* r = meshRenderer();
    if (!r) return;
    std::vector<MaterialPtr> slots(6);
    for (int i = 0; i < 6; ++i)
        slots[i] = TileMeshFactory::SideMaterial(kinds[i], colors ? (*colors)[i] : TileMeshFactory::DefaultColor(kinds[i]));
    r->SetSharedMaterials(std::move(slots));
    Refresh();
}

TileVisual::SideKinds TileVisual::kinds() const {
    SideKinds out;
    MeshRenderer* r = meshRenderer();
    for (int i = 0; i < 6; ++i) {
        MaterialPtr m = r ? r->MaterialForSubmesh(static_cast<size_t>(i)) : nullptr;
        // The name of a side material is its kind, so a slot painted from outside reads back
        // correctly too. A missing renderer or material gives an empty string.
        out[i] = m ? m->name : "";
    }
    return out;
}

void TileVisual::Refresh() {
    MeshRenderer* r = meshRenderer();
    if (!r) return;
    // Both versions are noted before the decoration check, so a tile without that child does not
    // come back here from each late update.
    materialsSeen_ = r->materialsVersion();
    seasonSeen_ = TileMeshFactory::seasonVersion();
    GameObject* deco = decorations();
    if (!deco) return;
    if (auto* f = deco->GetComponent<MeshFilter>()) f->SetSharedMesh(TileMeshFactory::DecorationMesh(kinds()));
}

void TileVisual::SetStatic(bool on) {
    if (MeshRenderer* r = meshRenderer()) r->SetStatic(on);
    if (MeshRenderer* dr = decorationRenderer()) dr->SetStatic(on);
}

void TileVisual::SetHighlighted(bool on) {
    highlighted_ = on;
    // Without this, LateUpdate would leave Animate to the flash list and the lift would not be its
    // own.
    flashDriven_ = false;  // it moves of its own now: its late update steps any flash
    SetUpdating(kLateUpdate, true);
    SetStatic(false);  // the glow changes every frame
    // Switching off clears the glow at once, but the lift stays where it is and eases down in the
    // following late updates.
    if (!on) {
        if (MeshRenderer* r = meshRenderer()) r->emissionBoost = Vector3(0.0f);
        if (MeshRenderer* dr = decorationRenderer()) dr->emissionBoost = Vector3(0.0f);
    }
    // A warm outline round the lifted tile and its shadow on the board under it.
    GameObject* cue = cue_.get();
    // The cue is built on the first highlight and afterwards just switched on and off; switching
    // off a tile that has none does nothing.
    if (on && !cue) {
        GameObject* go = GameObject::Create("HighlightCue");
        go->transform()->SetParent(transform(), false);
        go->SetLayer(gameObject()->layer());
        cue_ = go;
        auto* line = go->AddComponent<LineRenderer>();
        // Slightly inside the rim; the corners lie at 30, 90, 150 degrees and so on, and the loop
        // flag closes the sixth side.
        const float r = TileMeshFactory::kCircumradius - 0.01f;
        for (int i = 0; i < 6; ++i) {
            float a = glm::radians(30.0f + 60.0f * i);
            line->points.push_back({std::cos(a) * r, TileMeshFactory::kTopHeight + 0.004f, std::sin(a) * r});
        }
        line->loop = true;
        line->width = 0.05f;
        line->color = {1.0f, 0.86f, 0.35f, 0.95f};
        line->pulse = 0.3f;
        // A child of the cue, so it is shown and hidden with it. Animate places it at 0.01 - p.y:
        // with the tile at 0.18 it sits at -0.17, which cancels the lift.
        GameObject* shadow = GameObject::Create("Shadow");
        shadow->transform()->SetParent(go->transform(), false);
        shadow->SetLayer(go->layer());
        shadow->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* sprite = shadow->AddComponent<SpriteRenderer>();
        sprite->sprite = "softCircle";
        sprite->faceCamera = false;
        sprite->size = {1.25f, 1.25f};
        sprite->color = {0.05f, 0.08f, 0.05f, 0.45f};
        sprite->sortingOrder = -10;
        shadow_ = shadow;
    } else if (cue) {
        cue->SetActive(on);
    }
}

void TileVisual::Flash(const Vector3& color, float seconds, float hop, float delay) {
    flashColor_ = color;
    flashHop_ = hop;
    // The lower bound keeps Animate from dividing by zero.
    flashDuration_ = std::max(seconds, 0.01f);
    // A delay is a negative starting age: with 0.5 seconds the age runs from -0.5 and the glow
    // starts once it passes 0. flashing() is already true meanwhile, so the tile is not settled
    // early.
    flashAge_ = -std::max(delay, 0.0f);
    SetStatic(false);  // the glow changes every frame
    // A settled tile is stepped with the other flashing ones; one that moves or glows of its own
    // steps its flash with the rest of its animation.
    if (!highlighted_ && std::abs(lift_) <= kSettled) {
        TileFlashes::Add(this);
    } else {
        SetUpdating(kLateUpdate, true);
    }
}

void TileVisual::LateUpdate() {
    MeshRenderer* r = renderer();
    if (!r) return;
    if (r->materialsVersion() != materialsSeen_ || seasonSeen_ != TileMeshFactory::seasonVersion()) Refresh();
    // A flash stepped with the others is theirs to step.
    if (!flashDriven_) Animate(Time::unscaledDeltaTime, r, decorationRenderer());
    // Settled: off the per-frame list until highlighted, flashed, repainted or the season turns, and
    // drawn from its chunk's buffers.
    if (!highlighted_ && std::abs(lift_) <= kSettled) {
        // A running flash changes the emission, so the tile may turn static only after it; a flash
        // on the list no longer needs this late update, as StepFlash ends it.
        if (!flashing()) SetStatic(true);
        if (!flashing() || flashDriven_) SetUpdating(kLateUpdate, false);
    }
}

void TileVisual::Animate(float dt, MeshRenderer* r, MeshRenderer* dr) {
    // The lift eases in and out; the glow breathes while highlighted.
    const float target = highlighted_ ? liftHeight : 0.0f;
    // Taken before the age advances, so the frame that passes the end still runs to the bottom and
    // writes the cleared glow.
    const bool flashing = this->flashing();
    if (std::abs(lift_ - target) <= kSettled && !highlighted_ && !flashing) return;
    // Covers a share of the remaining gap: at 0.016 s that is 16 percent, or 0.0288 of a 0.18
    // lift. The cap makes frames of 0.1 s or longer land on the target instead of overshooting.
    lift_ += (target - lift_) * std::min(1.0f, dt * 10.0f);
    phase_ += dt;
    float bob = 0.0f;
    Vector3 emission(0.0f);
    if (highlighted_) {
        const float wave = std::sin(phase_ * 3.0f);
        bob = 0.015f * wave;
        // The glow factor swings between 0.07 and 0.12 in step with the bob.
        emission = Vector3(1.0f, 0.9f, 0.6f) * (0.07f + 0.05f * (0.5f + 0.5f * wave));
    }
    if (flashing) {
        // The last frame of a flash lands on u = 1: no glow, no hop left behind.
        flashAge_ += dt;
        const float u = std::clamp(flashAge_ / flashDuration_, 0.0f, 1.0f);
        if (flashAge_ > 0.0f && u < 1.0f) {
            // Rises over the first 15 percent and falls over the rest; both branches give 1 at u =
            // 0.15, so there is no jump.
            emission += flashColor_ * (u < 0.15f ? u / 0.15f : (1.0f - u) / 0.85f);
            bob += flashHop_ * std::sin(glm::pi<float>() * u);
        }
    }
    Transform* t = transform();
    Vector3 p = t->localPosition();
    // Height is overwritten, while x and z are kept: a y set from elsewhere is lost while the tile
    // animates.
    p.y = lift_ + bob;
    t->SetLocalPosition(p);
    r->emissionBoost = emission;
    if (dr) dr->emissionBoost = emission;
    // The shadow stays on the board while the tile rises.
    if (GameObject* shadow = shadow_.get()) shadow->transform()->SetLocalPosition({0, 0.01f - p.y, 0});
}

bool TileVisual::StepFlash(float dt) {
    // SetHighlighted clears the flag while the tile may still be listed; returning here keeps the
    // flash from advancing twice in a frame.
    if (!flashDriven_) return false;
    MeshRenderer* r = renderer();
    if (!r || !isActiveAndEnabled()) {
        // Its late update goes on with the flash when it runs again, as it would have.
        flashDriven_ = false;
        SetUpdating(kLateUpdate, true);
        return false;
    }
    Animate(dt, r, decorationRenderer());
    if (flashing()) return true;
    flashDriven_ = false;
    if (std::abs(lift_) <= kSettled) SetStatic(true);
    return false;
}

}  // namespace hexmoor::look

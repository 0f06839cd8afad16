/*
 * Checks the newest tile late in each frame and draws or clears the marks on its conflicting
 * sides. Awake builds three hidden lines per side; LateUpdate then asks the tile for its conflicts
 * and either hands them to Show, which places the lines in world space, or calls Hide. The list of
 * marked sides doubles as the flag that something is visible, so it has to change together with
 * the marks' active state.
 */
#include "look/ConflictSideMarks.h"

#include <algorithm>
#include <cmath>

#include "board/BuildingCellDetection.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace hexmoor::look {

using board::HexOfWorld;
using board::Side;
using platform::GameObject;
using platform::LineRenderer;
using platform::Vector3;

namespace {

LineRenderer* AddLine(GameObject* parent, const char* name, float width) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* line = go->AddComponent<LineRenderer>();
    // Show computes its points in world coordinates, so the parents' transforms must not be
    // applied to them again.
    line->useWorldSpace = true;
    line->width = width;
    line->color = ConflictSideMarks::kMarkColor;
    line->pulse = 0.3f;
    return line;
}

}  // namespace

// Show finds a mark by its side's value and the lines by child index. The marks must therefore be
// stored in side value order, and the edge line must be added before the two cross strokes.
void ConflictSideMarks::Awake() {
    for (Side side : board::kAllSides) {
        GameObject* mark = GameObject::Create("Conflict " + std::string(board::SideName(side)));
        mark->transform()->SetParent(transform(), false);
        AddLine(mark, "Edge", 0.13f);
        AddLine(mark, "Cross A", 0.065f);
        AddLine(mark, "Cross B", 0.065f);
        mark->SetActive(false);
        marks_.emplace_back(mark);
    }
}

void ConflictSideMarks::LateUpdate() {
    HexOfWorld* tile = board::BuildingCellDetection::lastCreatedCell.get();
    // While it turns the record is already turned but the model not yet: marks wait for the turn.
    if (!tile || tile->isRotating) {
        Hide();
        return;
    }
    const std::vector<Side> sides = tile->ConflictingSides();
    if (sides.empty()) Hide();
    else Show(tile, sides);
}

void ConflictSideMarks::Show(HexOfWorld* tile, const std::vector<Side>& sides) {
    marked_ = sides;
    const Vector3 centre = tile->transform()->position();
    // On the top face, lifted with the model when it is lifted.
    GameObject* model = tile->model();
    const TileVisual* visual = model ? model->GetComponentInChildren<TileVisual>() : nullptr;
    const float top = (visual ? visual->transform()->position().y : centre.y) + TileMeshFactory::kTopHeight + 0.012f;
    const float radius = TileMeshFactory::kCircumradius;
    // Distance from the centre to the middle of a side, 0.866 for a radius of 1.
    const float inradius = radius * std::sqrt(3.0f) * 0.5f;
    for (Side side : board::kAllSides) {
        GameObject* mark = marks_[static_cast<size_t>(board::SideValue(side))].get();
        if (!mark) continue;
        const bool on = std::find(sides.begin(), sides.end(), side) != sides.end();
        mark->SetActive(on);
        if (!on) continue;
        Vector3 out = board::HexCoord::NeighbourOffset(side);
        out.y = 0.0f;
        out = glm::normalize(out);
        const Vector3 along(-out.z, 0.0f, out.x);
        // Carries the absolute height, so the points below take only x and z from the centre;
        // adding its y too would count the height twice.
        const Vector3 up(0.0f, top, 0.0f);
        const Vector3 edge = Vector3(centre.x, 0.0f, centre.z) + out * (inradius - 0.09f) + up;
        // A hexagon's side is as long as its circumradius, so the bar covers 0.8 of it.
        const float half = radius * 0.4f;
        auto* lines = mark->transform();
        lines->GetChild(0)->gameObject()->GetComponent<LineRenderer>()->points = {edge - along * half, edge + along * half};
        // The cross just inside the edge, for eyes that do not tell red apart.
        const Vector3 cross = Vector3(centre.x, 0.0f, centre.z) + out * (inradius - 0.34f) + up;
        const float arm = 0.13f;
        const Vector3 a = glm::normalize(along + out) * arm;
        const Vector3 b = glm::normalize(along - out) * arm;
        lines->GetChild(1)->gameObject()->GetComponent<LineRenderer>()->points = {cross - a, cross + a};
        lines->GetChild(2)->gameObject()->GetComponent<LineRenderer>()->points = {cross - b, cross + b};
    }
}

void ConflictSideMarks::Hide() {
    // An empty list means the marks are already inactive, so idle frames skip the loop.
    if (marked_.empty()) return;
    marked_.clear();
    for (auto& mark : marks_)
        if (mark) mark->SetActive(false);
}

}  // namespace hexmoor::look

#include "chains/Overlay.h"

#include <string>

#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "board/UIDragAndDropZone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

namespace hexmoor::chains {

using board::CellOfWorldData;
using board::HexOfWorld;
using board::HexSideData;

namespace {

bool hasTransportSide(const CellOfWorldData& data) {
    return data.isSideContains(HexSideData::SideType::River) || data.isSideContains(HexSideData::SideType::Road) ||
           data.isSideContains(HexSideData::SideType::Rails);
}

}  // namespace

void Overlay::Awake() {
    InitCashedRecipes();
    board::BuildingCellDetection::OnHexDropedOverOtherHex.Subscribe(this, &Overlay::OnHexesColides);
    subscribed_ = true;
}

void Overlay::OnDestroy() {
    if (subscribed_) board::BuildingCellDetection::OnHexDropedOverOtherHex.Unsubscribe(this, &Overlay::OnHexesColides);
    subscribed_ = false;
}

bool Overlay::isOn() const { return !isLayout || isLayout->isOn(); }

void Overlay::InitCashedRecipes() {
    cashedRecipes.clear();
    if (!allRecipes) return;
    for (const auto& config : allRecipes->recipes) {
        if (!config || !config->recipe.hexA || !config->recipe.hexB || !config->recipe.hexResult) continue;
        const HexesRecipeData& recipe = config->recipe;
        // A later recipe for the same ordered pair replaces the earlier result.
        cashedRecipes[recipe.hexA->data.nameId][recipe.hexB->data.nameId] = recipe.hexResult->data.Copy();
    }
}

Overlay::DataPtr Overlay::getResult(const CellOfWorldData* a, const CellOfWorldData* b) const {
    if (!a || !b) return nullptr;
    auto lookup = [this](const std::string& first, const std::string& second) -> DataPtr {
        auto outer = cashedRecipes.find(first);
        if (outer == cashedRecipes.end()) return nullptr;
        auto inner = outer->second.find(second);
        return inner == outer->second.end() ? nullptr : inner->second;
    };
    if (DataPtr result = lookup(a->nameId, b->nameId)) return result;
    return lookup(b->nameId, a->nameId);
}

void Overlay::OnHexesColides(DataPtr hexOnField, DataPtr hexDragAndDrop) {
    if (!isOn() || !hexOnField || !hexDragAndDrop) return;
    const DataPtr result = getResult(hexOnField.get(), hexDragAndDrop.get());
    if (!result) return;
    platform::GameObject* object = hexOnField->gameObject.get();
    HexOfWorld* cell = object ? object->GetComponent<HexOfWorld>() : nullptr;
    if (!cell) return;
    // The unconfirmed tile is the tile in hand itself, and the drop discards it: overlaying it would
    // spend the tile twice and leave nothing on the board.
    if (cell == board::BuildingCellDetection::lastCreatedCell.get()) {
        platform::Log::Info("Overlay: a tile cannot be dropped on the unconfirmed tile");
        return;
    }

    // A transport result keeps the turn of the tile it replaces (recorded in its data, which a
    // restore or a swap sets as well as a tap); any other result takes the turn of the tile in hand
    // when that one carries a river, road or rails.
    int32_t angle = 0;
    if (hasTransportSide(*result)) {
        angle = hexOnField->currentAngle;
    } else if (hasTransportSide(*hexDragAndDrop)) {
        platform::Log::Info("currentAngle: " + std::to_string(hexDragAndDrop->currentAngle));
        angle = hexDragAndDrop->currentAngle;
    }
    const DataPtr turned = CellOfWorldData::CopyWithAngle(*result, angle);
    // The board keeps its connection rule: a result that would not fit its neighbours is refused
    // and the tile stays in hand.
    cell->UpdateNeightbours();
    if (!cell->isAllConnectionsOkayWithNeightbours(*turned)) {
        platform::Log::Info("Overlay: " + result->nameId + " does not fit beside the neighbours of " + hexOnField->nameId);
        return;
    }
    cell->ChangeModel(result, cell->transform()->rotation());
    if (angle != 0) cell->SetDataAngle(angle, *result);
    StartRoutine(cr_HexWasOverlayed(cell));
}

platform::Routine Overlay::cr_HexWasOverlayed(platform::Ref<HexOfWorld> cell) {
    co_await platform::NextPhysicsStep{};
    if (cell) OnHexWasOverlayed.Invoke(cell.get());
}

}  // namespace hexmoor::chains

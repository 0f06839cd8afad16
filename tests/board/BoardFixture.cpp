/*
 * Gives each test a fresh engine and builds its board from code. Side kinds are made per type and
 * shared, tile kinds are put together from them, and laid cells take their data from a tile kind.
 * Lay creates a cell and records it in laid, while neighbour maps are brought up to date by
 * Settle, which therefore has to follow the last Lay before neighbours are read. The configuration
 * assets are looked up in the engine before one is created.
 */
#include "board/BoardFixture.h"

#include "board/BuildingCellDetection.h"
#include "board/HexCoord.h"
#include "board/HexModelTemplate.h"
#include "board/HexOfWorldTemplate.h"
#include "board/SideDataAndConditions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::test {

using board::CellOfWorldDataConfig;
using board::HexOfWorld;
using board::HexSideData;
using platform::Engine;

void BoardFixture::SetUp() {
    FreshEngineTest::SetUp();
    platform::PhysicsWorld::Get().Reset();
    // These services are reached statically, so what one test left behind could show in the next.
    // The fixed seed makes random picks repeat from run to run.
    platform::Random::SetSeed(12345);
    // The switch to memory comes before the delete, so that DeleteAll works on the in-memory
    // store.
    platform::PlayerPrefs::UseInMemory();
    platform::PlayerPrefs::DeleteAll();
    board::BuildingCellDetection::lastCreatedCell.Reset();
}

// The fixture lets go of its cells, kinds and template first; the base class takes the engine down
// last.
void BoardFixture::TearDown() {
    laid.clear();
    // The kinds and the template die with the engine: a table of cases that sets up again starts clean.
    tileKinds_.clear();
    cellTemplate_.reset();
    FreshEngineTest::TearDown();
}

HexSideData* BoardFixture::Kind(SideType type) {
    // The type's number is the index into the table. A side and a connector of the same type
    // therefore hold the same asset.
    auto& slot = kinds_[static_cast<size_t>(type)];
    if (!slot) {
        auto* kind = Engine::Get().CreateAsset<HexSideData>(std::string(HexSideData::TypeName(type)));
        kind->type = type;
        kind->localization = std::string(HexSideData::TypeName(type));
        kind->textColor = {1, 1, 1, 1};
        kind->material = std::string(HexSideData::TypeName(type));
        slot = kind;
    }
    return slot.get();
}

CellOfWorldDataConfig* BoardFixture::TileKind(const std::string& nameId, const std::array<SideSpec, 6>& sides,
                                              int weight) {
    auto* config = Engine::Get().CreateAsset<CellOfWorldDataConfig>(nameId);
    config->data.nameId = nameId;
    config->data.localizedName = nameId;
    config->data.prefub = board::HexModelTemplate::Shared();
    config->data.weight = weight;
    for (Side side : board::kAllSides) {
        const SideSpec& spec = sides[static_cast<size_t>(side)];
        // Each side gets an entry of its own, even on a uniform tile, so changing one side's entry
        // leaves the other five alone.
        auto entry = std::make_shared<board::SideDataAndConditions>();
        entry->sideData = Kind(spec.type);
        for (SideType accepted : spec.connectors) entry->connectors.emplace_back(Kind(accepted));
        config->data.sidesData.Set(side, entry);
    }
    // The order of creation matters: the first kind recorded is the default start tile in
    // CellTemplate.
    tileKinds_.push_back(config);
    return config;
}

CellOfWorldDataConfig* BoardFixture::UniformTile(const std::string& nameId, SideSpec side, int weight) {
    return TileKind(nameId, {side, side, side, side, side, side}, weight);
}

platform::Vector3 BoardFixture::At(int q, int r) {
    return board::HexCoord(q, r).WorldPosition();
}

std::shared_ptr<platform::Template> BoardFixture::CellTemplate(CellOfWorldDataConfig* startKind) {
    // With no kind made yet, a plain one is created, and TileKind records it, so it becomes the
    // first kind for later calls too.
    if (!startKind) startKind = tileKinds_.empty() ? UniformTile("plain", SideType::Nothing) : tileKinds_.front();
    board::HexOfWorldTemplate::Options options;
    options.startData = startKind;
    return board::HexOfWorldTemplate::Create(options);
}

HexOfWorld* BoardFixture::Lay(const CellOfWorldDataConfig* kind, int q, int r, int angle) {
    // The template is built on the first Lay and kept until TearDown, so its start tile is fixed
    // at that moment; kinds made later do not change it.
    if (!cellTemplate_) cellTemplate_ = CellTemplate();
    platform::GameObject* object = cellTemplate_->Instantiate(At(q, r), platform::kIdentityRotation);
    auto* cell = object->GetComponent<HexOfWorld>();
    // With a null kind the cell keeps the template's start tile and the angle is ignored.
    if (kind) cell->SetDataAngle(angle, kind->data);
    laid.emplace_back(cell);
    return cell;
}

void BoardFixture::Settle() {
    // The step has to come first, because physics queries do not see newly laid cells before it.
    // Older cells are refreshed as well, since a new tile changes their maps too.
    driver.PhysicsSteps(1);
    for (auto& cell : laid)
        if (cell) cell->UpdateNeightbours();
}

HexOfWorld* BoardFixture::CellAt(int q, int r) const {
    // Destroyed cells are skipped. Comparing axial coordinates avoids an exact match of floats; if
    // two cells share a place, the one laid first is returned.
    for (const auto& cell : laid)
        if (cell && board::HexCoord::FromWorld(cell->transform()->position()) == board::HexCoord(q, r)) return cell.get();
    return nullptr;
}

board::GameMode* BoardFixture::Mode() {
    // Looking first means that repeated calls give the same asset, so a test can set a field
    // through one call and read it through the next.
    auto found = Engine::Get().FindObjectsOfTypeAll<board::GameMode>();
    return found.empty() ? Engine::Get().CreateAsset<board::GameMode>("GameMode") : found.front();
}

board::GameSettings* BoardFixture::Settings() {
    auto found = Engine::Get().FindObjectsOfTypeAll<board::GameSettings>();
    return found.empty() ? Engine::Get().CreateAsset<board::GameSettings>("GameSettings") : found.front();
}

board::SingletonHexCollection* BoardFixture::Deck() {
    auto found = Engine::Get().FindObjectsOfTypeAll<board::SingletonHexCollection>();
    return found.empty() ? Engine::Get().CreateAsset<board::SingletonHexCollection>("SingletonHexCollection")
                         : found.front();
}

}  // namespace hexmoor::test

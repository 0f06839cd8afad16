// The marks on the waiting tile's conflicting sides are there in the picture: red on the side that
// its neighbour does not accept, nothing elsewhere, and nothing once the tile is turned to fit.
#include "render/RenderFixture.h"

#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "look/ConflictSideMarks.h"
#include "look/TileMeshFactory.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {

class ConflictMarksRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PlayerPrefs::UseInMemory();
        content::GameContent::Load();
    }
    void TearDown() override {
        board::BuildingCellDetection::lastCreatedCell.Reset();
        content::GameContent::Unload();
        RenderFixture::TearDown();
    }
    static bool Red(const Vector3& c) { return c.r > 0.55f && c.g < 0.3f && c.b < 0.3f; }
    // A few pixels round a screen point, any of them red.
    static bool RedAround(const PixelImage& img, const Vector3& at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (Red(Pixel(img, at.x + dx, at.y + dy))) return true;
        return false;
    }
};

TEST_F(ConflictMarksRenderTest, TheSideTheNeighbourRefusesIsMarkedInRedUntilTheTileFits) {
    Camera* cam = MakeCamera({0.5f, 3.6f, -2.4f}, {58, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.55f, 0.45f, 0.75f, 1};
    const content::ContentDatabase& db = content::GameContent::Get();
    board::HexOfWorldTemplate::Options options;
    options.startData = db.FindTile("field_wide");
    auto cells = board::HexOfWorldTemplate::Create(options);
    cells->Instantiate({0, 0, 0}, kIdentityRotation);
    auto* waiting = cells->Instantiate({1, 0, 0}, kIdentityRotation)->GetComponent<board::HexOfWorld>();
    // Turned twice, the river runs out of its Left side into the field, which a river refuses.
    const board::CellOfWorldData& river = db.FindTile("river_straight")->data;
    waiting->SetDataAngle(120, river);
    board::BuildingCellDetection::lastCreatedCell = waiting;
    auto* marks = GameObject::Create("ConflictSideMarks")->AddComponent<look::ConflictSideMarks>();
    Render(3);  // the cells are in the physics world
    waiting->UpdateNeightbours();

    const float top = look::TileMeshFactory::kTopHeight + 0.012f;
    const float inset = look::TileMeshFactory::kCircumradius * 0.866f - 0.09f;
    const Vector3 leftEdge = cam->WorldToScreenPoint({1.0f - inset, top, 0.0f});
    const Vector3 rightEdge = cam->WorldToScreenPoint({1.0f + inset, top, 0.0f});
    PixelImage marked = Render();
    Keep(marked, "conflict_marks");
    ASSERT_EQ(marks->markedSides(), std::vector<board::Side>{board::Side::Left});
    EXPECT_TRUE(RedAround(marked, leftEdge)) << "no red mark on the refused side";
    EXPECT_FALSE(RedAround(marked, rightEdge)) << "a mark on a free side";

    waiting->SetDataAngle(0, river);
    PixelImage fits = Render();
    EXPECT_TRUE(marks->markedSides().empty());
    EXPECT_FALSE(RedAround(fits, leftEdge)) << "the mark stayed after the tile was turned to fit";
}

}  // namespace

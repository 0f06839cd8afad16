// The interface pieces around the tile in hand, driven directly: the drag zone's pointer rules and
// the selectable tile pictures of the bonus tile.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardFixture.h"
#include "board/BuildingCellDetection.h"
#include "board/HexModel.h"
#include "board/HexModelTemplate.h"
#include "board/HexUIPreview.h"
#include "board/UIDragAndDropZone.h"
#include "board/UIHexPreviewHover.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerEventData.h"

namespace hexmoor::test {
namespace {

using board::BuildingCellDetection;
using board::HexUIPreview;
using board::UIDragAndDropZone;
using platform::Vector2;

// Records what the drag zone announces during one test, in order: the flag of each exit goes into
// exits, the screen point of each release into releases.
class TilePictures : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Mode()->Init();
        // The event's address is kept beside its token, so TearDown can unsubscribe in a loop
        // without naming the event.
        tokens.push_back({&UIDragAndDropZone::OnPointerExitZone,
                          UIDragAndDropZone::OnPointerExitZone.Subscribe([this](bool pressed) { exits.push_back(pressed); })});
        releaseToken = UIDragAndDropZone::OnDrugAndDropRelesed.Subscribe([this](Vector2 p) { releases.push_back(p); });
    }
    void TearDown() override {
        // The handlers capture this and the events are static, so a subscription left behind would
        // call into a destroyed fixture in a later test.
        for (auto& [event, token] : tokens) event->Unsubscribe(token);
        UIDragAndDropZone::OnDrugAndDropRelesed.Unsubscribe(releaseToken);
        BoardFixture::TearDown();
    }
    static platform::PointerEventData At(Vector2 position) {
        platform::PointerEventData data;
        data.position = position;
        return data;
    }
    UIDragAndDropZone* Zone() { return platform::GameObject::Create("Zone")->AddComponent<UIDragAndDropZone>(); }

    std::vector<std::pair<platform::Event<bool>*, uint64_t>> tokens;
    uint64_t releaseToken = 0;
    std::vector<bool> exits;
    std::vector<Vector2> releases;
};

// The zone compares the pointer's position with that of the press: at (640, 90) again nothing is
// announced, at (640, 300) both the exit and the release are.
TEST_F(TilePictures, TheZoneReportsExitsAndReleasesOnlyAwayFromThePressPosition) {
    UIDragAndDropZone* zone = Zone();
    auto press = At({640, 90});
    zone->OnPointerDown(press);
    EXPECT_TRUE(zone->isPressed);
    EXPECT_EQ(Mode()->currentMode(), board::GameMode::Mode::DrugAndDropStart);

    auto same = At({640, 90});
    zone->OnPointerExit(same);
    // The zone's own state still follows the pointer, even though no exit is announced.
    EXPECT_FALSE(zone->isPointerInside);
    EXPECT_TRUE(exits.empty()) << "an exit at the press position is no drag";
    zone->OnPointerUp(same);
    EXPECT_FALSE(zone->isPressed);
    EXPECT_TRUE(releases.empty()) << "a release at the press position is a tap";

    // The release above cleared isPressed, so the drag needs a press of its own.
    zone->OnPointerDown(press);
    auto away = At({640, 300});
    zone->OnPointerExit(away);
    EXPECT_EQ(exits, std::vector<bool>{true});
    zone->OnPointerUp(away);
    EXPECT_EQ(releases, std::vector<Vector2>{Vector2(640, 300)});
    // (10, 10) is away from the press position, so the exit is announced, but with false because
    // the release has already ended the press.
    auto later = At({10, 10});
    zone->OnPointerExit(later);
    EXPECT_EQ(exits, (std::vector<bool>{true, false})) << "not pressed any more";
}

TEST_F(TilePictures, TheTileInHandLiftsAndItsCardBrightensWhileThePointerIsOverIt) {
    UIDragAndDropZone* zone = Zone();
    auto* cell = platform::GameObject::Create("Picture Cell");
    // With y at 0 the lift can be read straight from y, and the nonzero x would show a hover that
    // overwrites the whole position.
    cell->transform()->SetLocalPosition({200.0f, 0.0f, 0.0f});
    auto* card = platform::GameObject::Create("Card Camera")->AddComponent<platform::Camera>();
    card->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
    auto* hover = platform::GameObject::Create("Hover")->AddComponent<board::UIHexPreviewHover>();
    hover->zone = zone;
    hover->picture = cell;
    hover->cardCamera = card;
    hover->cardHoverColor = {1.0f, 1.0f, 1.0f, 1.0f};
    driver.Frames(2);
    EXPECT_EQ(cell->transform()->localPosition().y, 0.0f);

    auto over = At({640, 90});
    zone->OnPointerEnter(over);
    // The checks ask for the final values, not for a value on the way, so the time given must
    // outlast the animation.
    driver.Seconds(0.5);
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, hover->liftHeight);
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, 200.0f) << "lifted, not moved";
    EXPECT_FLOAT_EQ(card->backgroundColor.r, 1.0f);

    zone->OnPointerExit(over);
    driver.Seconds(0.5);
    EXPECT_EQ(cell->transform()->localPosition().y, 0.0f);
    // The colour to return to is the one the camera had before the hover, 0.5, not a fixed one.
    EXPECT_FLOAT_EQ(card->backgroundColor.r, 0.5f);

    // Hidden with its panel (the deck ran out), the zone shows no hover whatever it last heard.
    zone->OnPointerEnter(over);
    // No exit is sent after this enter, so the picture can only come down because the zone is
    // inactive.
    zone->gameObject()->SetActive(false);
    driver.Seconds(0.5);
    EXPECT_EQ(cell->transform()->localPosition().y, 0.0f);
}

TEST_F(TilePictures, APictureIsChosenWhenTappedOrSelected) {
    auto* kind = UniformTile("forest", SideType::Forest);
    std::vector<HexUIPreview*> pictures;
    for (int i = 0; i < 3; ++i) {
        auto* object = platform::GameObject::Create("Candidate");
        auto* container = platform::GameObject::Create("Models");
        container->transform()->SetParent(object->transform(), false);
        auto* picture = object->AddComponent<HexUIPreview>();
        picture->_go = object;
        picture->modelContainer = container;
        picture->index = i;
        pictures.push_back(picture);
    }
    pictures[1]->Select();  // no listener yet: nothing happens

    std::vector<int> chosen;
    auto token = HexUIPreview::OnSelected.Subscribe([&](int32_t index) { chosen.push_back(index); });
    // The event is static and reaches the three pictures alike; only the one passed as argument
    // may answer, so chosen gains a single 2.
    BuildingCellDetection::OnHexUIPreviewSelected.Invoke(pictures[2]);
    pictures[0]->Select();
    // The handler holds a reference to the local chosen, so it must be gone before the test
    // returns.
    HexUIPreview::OnSelected.Unsubscribe(token);
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
    EXPECT_EQ(pictures[0]->go(), pictures[0]->gameObject());

    // The picture shows a private copy of the record, painted, turned as asked.
    auto record = kind->data.Copy();
    const auto turn = platform::QuaternionFromEuler(0, 90, 0);
    pictures[1]->ChangeModel(record, turn);
    ASSERT_TRUE(pictures[1]->data);
    // A different address shows that later changes to the picture's record cannot reach the
    // caller's.
    EXPECT_NE(pictures[1]->data.get(), record.get());
    ASSERT_TRUE(pictures[1]->hexModel);
    EXPECT_EQ(pictures[1]->hexModel->SideMaterial(board::Side::Left)->type, SideType::Forest);
    EXPECT_LT(platform::QuaternionAngle(pictures[1]->hexModel->transform()->rotation(), turn), 0.01f);
    // A second change with the same arguments must reuse the model; a new one beside it would make
    // the child count 2.
    pictures[1]->ChangeModel(record, turn);
    EXPECT_EQ(pictures[1]->modelContainer->transform()->childCount(), 1u) << "one model for life";

    pictures[1]->MoveToPosition({3, 0, 4}, 0.25f);
    // 0.4 seconds is longer than the 0.25 asked for, so the move has ended when the position is
    // read.
    driver.Seconds(0.4);
    EXPECT_NEAR(glm::distance(pictures[1]->transform()->position(), platform::Vector3(3, 0, 4)), 0.0f, 1e-4f);

    // Destroyed pictures stop listening.
    platform::Destroy(pictures[2]->gameObject());
    // The frame lets the destruction be carried out before the listeners are counted.
    driver.Frame();
    // Three pictures were made and one destroyed, which leaves two; a picture that kept its
    // subscription would make it three.
    EXPECT_EQ(BuildingCellDetection::OnHexUIPreviewSelected.Count(), 2u);
}

}  // namespace
}  // namespace hexmoor::test

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "render/RenderFixture.h"

#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "look/BoardGround.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MenuPages.h"
#include "screens/UiFactory.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinsData.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {

class SeasonSkinsRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PlayerPrefs::UseInMemory();
        TileMeshFactory::ClearCaches();
        hexmoor::content::GameContent::Load();
    }
    void TearDown() override {
        hexmoor::content::GameContent::Unload();
        TileMeshFactory::ClearCaches();
        RenderFixture::TearDown();
    }
    // The skin installer of a game, over the shipped skins.
    static hexmoor::services::InstallerOfSelectedSkin* MakeInstaller(hexmoor::services::SkinsData* skins) {
        GameObject* go = GameObject::Create("InstallerOfSelectedSkin");
        go->SetActive(false);
        auto* installer = go->AddComponent<hexmoor::services::InstallerOfSelectedSkin>();
        installer->skinsData = skins;
        go->SetActive(true);
        return installer;
    }
    // The mean colour of a square of pixels round a screen point.
    static Vector3 Mean(const PixelImage& img, const Vector3& at, int half) {
        Vector3 sum(0.0f);
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) sum += Pixel(img, at.x + dx, at.y + dy);
        return sum / static_cast<float>((2 * half + 1) * (2 * half + 1));
    }
};

}  // namespace

// One board of every tile kind, installed in each shipped skin: every kind looks clearly different in
// every season, and so does the board as a whole.
TEST_F(SeasonSkinsRenderTest, EveryTileKindLooksDifferentInEachSeason) {
    hexmoor::services::SkinsData* skins = hexmoor::content::GameContent::Get().skins();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(skins->SkinsPhotoPanelCount(), 3);
    auto* installer = MakeInstaller(skins);

    Camera* cam = MakeCamera({0.0f, 5.2f, -3.6f}, {56, 0, 0});
    cam->backgroundColor = {0.55f, 0.45f, 0.75f, 1};
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    const std::vector<std::string> kinds = {"Nothing", "Forest", "Field", "Lake", "Road", "Rails", "City", "River"};
    std::vector<Vector3> centres;
    for (size_t i = 0; i < kinds.size(); ++i) {
        TileVisual::SideKinds sides;
        sides.fill(kinds[i]);
        TileVisual* tile = TileVisual::Create(sides);
        const Vector3 at{(static_cast<float>(i % 4) - 1.5f) * 1.1f, 0.0f, i < 4 ? 0.6f : -0.5f};
        tile->transform()->SetPosition(at);
        centres.push_back(at);
    }
    std::array<std::vector<Vector3>, 3> looks;
    std::array<PixelImage, 3> frames;
    for (int season = 0; season < 3; ++season) {
        installer->SetSelectedSkin(season);
        frames[season] = Render(3);
        Keep(frames[season], "season_" + skins->GetSkinsPhotoPanel(season)->key);
        for (const Vector3& c : centres) looks[season].push_back(Mean(frames[season], cam->WorldToScreenPoint(c + Vector3(0, 0.12f, 0)), 12));
    }
    for (size_t k = 0; k < kinds.size(); ++k)
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_GT(glm::length(looks[a][k] - looks[b][k]), 0.06f)
                    << kinds[k] << " looks the same in " << skins->GetSkinsPhotoPanel(a)->key << " and "
                    << skins->GetSkinsPhotoPanel(b)->key;
    // Winter is the brightest of the three, summer the greenest.
    float bright[3] = {}, green[3] = {};
    for (int s = 0; s < 3; ++s)
        for (const Vector3& c : looks[s]) {
            bright[s] += c.r + c.g + c.b;
            green[s] += c.g - 0.5f * (c.r + c.b);
        }
    EXPECT_GT(bright[2], bright[0]);
    EXPECT_GT(bright[2], bright[1]);
    EXPECT_GT(green[0], green[1]);
    EXPECT_GT(green[0], green[2]);
}

// The ground under the board is the season's plain land, darker, so that the tiles stand out from
// it: in winter too, where both are snow.
TEST_F(SeasonSkinsRenderTest, TheGroundSetsTheTilesOffInEverySeason) {
    hexmoor::services::SkinsData* skins = hexmoor::content::GameContent::Get().skins();
    ASSERT_NE(skins, nullptr);
    auto* installer = MakeInstaller(skins);

    Camera* cam = MakeCamera({0.0f, 5.2f, -3.6f}, {56, 0, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    BoardGround::Create(12.0f);
    TileVisual::SideKinds land;
    land.fill("Nothing");
    const Vector3 tileAt{0.0f, 0.0f, 0.4f};
    TileVisual::Create(land)->transform()->SetPosition(tileAt);
    auto luminance = [](Vector3 p) {
        auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
    };
    for (int season = 0; season < skins->SkinsPhotoPanelCount(); ++season) {
        const std::string key = skins->GetSkinsPhotoPanel(season)->key;
        installer->SetSelectedSkin(season);
        const PixelImage frame = Render(3);
        Keep(frame, "ground_" + key);
        const float tile = luminance(Mean(frame, cam->WorldToScreenPoint(tileAt + Vector3(0, 0.12f, 0)), 8));
        // The bare ground in front of the tile, clear of its shadow.
        const float ground = luminance(Mean(frame, cam->WorldToScreenPoint({0.0f, 0.0f, -1.3f}), 12));
        EXPECT_GE((tile + 0.05f) / (ground + 0.05f), 1.9f) << key << ": tile " << tile << ", ground " << ground;
    }
}

// The seasons page veils the menu round its live pictures in pieces: where two pieces met, a darker
// seam ran across the page. The pictures' square corners stood out of the rounded frame.
TEST_F(SeasonSkinsRenderTest, TheSeasonsPageVeilIsOneToneAroundThePictures) {
    GameObject* canvas = hexmoor::screens::UiFactory::Canvas("Canvas");
    hexmoor::screens::UiFactory::Panel(hexmoor::screens::UiFactory::Stretched(canvas, "Backdrop"), {0.9f, 0.9f, 0.9f, 1.0f}, 0.0f);
    GameObject* page = hexmoor::scenes::MenuPages::BuildSkins(canvas, "MainMenu");
    page->SetActive(true);
    HeadlessDriver().Seconds(1.0);  // past the fade-in
    window.Frame();
    window.Frame();
    const PixelImage img = window.renderer().ReadPixels();
    Keep(img, "seasons-page");
    // A column left of the pictures and the card, from the bottom to under the title bar.
    float low = 1.0f, high = 0.0f;
    for (float y = Screen::height * 0.03f; y < Screen::height * 0.85f; y += 1.0f) {
        const float tone = Pixel(img, Screen::width * 0.04f, y).x;
        low = std::min(low, tone);
        high = std::max(high, tone);
    }
    EXPECT_LT(high - low, 0.02f) << "tones from " << low << " to " << high;
    // The live pictures are drawn square beneath the page, but show rounded: at each corner the veil
    // or the frame round the chosen one (Summer, the first), in the middle the picture.
    const Vector3 veil = Pixel(img, Screen::width * 0.04f, Screen::height * 0.5f);
    for (int i = 0; i < 3; ++i) {
        Transform* card = page->transform()->Find("skin" + std::to_string(i));
        ASSERT_NE(card, nullptr);
        const glm::vec4 r = card->gameObject()->GetComponent<RectTransform>()->screenRect();
        const Vector3 middle = Pixel(img, r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        EXPECT_GT(glm::length(middle - veil), 0.2f) << "skin" << i << ": the picture shows";
        // A pixel in from each corner: the rounding is scaled with the page, a few pixels at this size.
        for (const glm::vec2 corner : {glm::vec2(r.x + 1, r.y + 1), glm::vec2(r.x + r.z - 1, r.y + 1), glm::vec2(r.x + 1, r.y + r.w - 1),
                                       glm::vec2(r.x + r.z - 1, r.y + r.w - 1)}) {
            const Vector3 c = Pixel(img, corner.x, corner.y);
            const bool veiled = glm::length(c - veil) < 0.03f, framed = i == 0 && c.g > c.r + 0.2f;
            EXPECT_TRUE(veiled || framed) << "skin" << i << "'s corner at " << corner.x << ", " << corner.y << ": " << c.r
                                          << " " << c.g << " " << c.b;
        }
    }
    Engine::Get().DestroyImmediate(canvas);
}

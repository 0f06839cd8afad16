/*
 * Puts outlines, particles and text into small scenes, renders them and judges the result by the
 * pixels read back. The usual path is a picture without the effect, the same scene with it, then a
 * comparison of the two, so everything else has to stand still between the pictures. World points
 * are turned into screen points by the camera that drew the picture, and single pixels are read
 * there. Readability is measured as a contrast ratio of relative luminances, and shape by walking
 * outwards from a centre until the background shows.
 */
#include "render/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "screens/UiFactory.h"
#include "platform/core/Template.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {
class EffectsTest : public RenderFixture {
protected:
    // Counts the pixels whose red, green and blue differences add up to more than the threshold,
    // as a share of one full channel; alpha is ignored. At 0.1 the sum must pass 25.5 levels: 10 +
    // 10 + 6 counts, 10 + 10 + 5 does not. The second picture is read at the first one's indices,
    // so it must be at least as large.
    static int Changed(const PixelImage& a, const PixelImage& b, float threshold = 0.1f) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
            float d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                      std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
            n += d / 255.0f > threshold;
        }
        return n;
    }
};
}  // namespace

TEST_F(EffectsTest, PlaceZoneOutlinesAreDrawnOnTheBoard) {
    Camera* cam = MakeCamera({0, 5, -4}, {50, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.15f, 0.3f, 0.2f, 1};
    PixelImage before = Render();
    GameObject* zone = TileMeshFactory::CreatePlaceZoneOutline(nullptr, {1, 1, 1, 1});
    zone->GetComponent<LineRenderer>()->pulse = 0.0f;
    PixelImage after = Render();
    Keep(after, "zone");
    // A point on the outline is bright; the middle of the zone only lightly tinted.
    const float r = TileMeshFactory::kCircumradius * 0.86f;
    // Corners lie at 30, 90, 150 degrees and so on; half the sum of two neighbouring ones is the
    // middle of the edge between them. For corner 0 that points to 60 degrees, at 0.866 of r from
    // the centre.
    for (int corner = 0; corner < 6; ++corner) {
        float a = glm::radians(30.0f + 60.0f * corner), b = glm::radians(90.0f + 60.0f * corner);
        Vector3 mid = (Vector3(std::cos(a), 0, std::sin(a)) + Vector3(std::cos(b), 0, std::sin(b))) * (0.5f * r);
        Vector3 s = cam->WorldToScreenPoint(mid + Vector3(0, 0.02f, 0));
        Vector3 c = Pixel(after, s.x, s.y);
        EXPECT_GT(c.r + c.g + c.b, 2.2f) << "edge " << corner;
    }
    Vector3 centre = cam->WorldToScreenPoint({0, 0.02f, 0});
    Vector3 c = Pixel(after, centre.x, centre.y);
    // The background's channels add up to 0.65 (0.15 + 0.3 + 0.2), so the limit leaves room for a
    // light tint but not for a filled zone, which would come near the 2.2 asked of the edges.
    EXPECT_LT(c.r + c.g + c.b, 1.3f);
    EXPECT_GT(Changed(before, after), 500);
}

TEST_F(EffectsTest, WeatherParticlesAndWorldTextShowUp) {
    Camera* cam = MakeCamera({0, 5, -4}, {50, 0, 0});
    TileVisual::Create({"Nothing", "Nothing", "Nothing", "Nothing", "Nothing", "Nothing"});
    PixelImage before = Render();
    ParticleSystem* snow = ParticlePresets::Create(ParticlePresets::Kind::Snow, nullptr);
    ParticlePresets::Snow(*snow, 6, 6, 4);
    snow->transform()->SetPosition({0, 4, 0});
    // Particles build up over time, so five seconds are run by hand before the picture instead of
    // rendering that many frames.
    snow->Simulate(5.0f);
    ASSERT_GT(snow->particleCount(), 100u);
    PixelImage snowy = Render(1);
    Keep(snowy, "snow");
    EXPECT_GT(Changed(before, snowy), 300);
    // The badge check reads single pixels, and a flake among them would shift the darkest and
    // lightest values.
    snow->Stop(true);
    // The badge's "n/m" is written where the badge hangs, dark on the light disc and readable:
    // the contrast of the text's ink against the bare disc is at least 4.5:1.
    GameObject* badge = TileMeshFactory::CreateQuestBadge(nullptr, "3/5");
    PixelImage withBadge = Render(1);
    Keep(withBadge, "badge");
    Vector3 s = cam->WorldToScreenPoint(badge->transform()->position());
    // Relative luminance: the sRGB curve is undone per channel before weighting, so white gives 1,
    // black 0, and a middle grey of 0.5 only about 0.21.
    auto luminance = [](Vector3 p) {
        auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
    };
    // Scans 19 by 13 pixels round the badge's centre. The outputs are reset on entry, so one
    // variable can take the unwanted result of both calls. A luminance below 0.1 corresponds to a
    // grey darker than about 0.35.
    auto inkAndGround = [&](const PixelImage& img, int& dark, float& darkest, float& lightest) {
        dark = 0, darkest = 1.0f, lightest = 0.0f;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -9; dx <= 9; ++dx) {
                const float l = luminance(Pixel(img, s.x + dx, s.y + dy));
                dark += l < 0.1f;
                darkest = std::min(darkest, l), lightest = std::max(lightest, l);
            }
    };
    int dark = 0, darkAfter = 0;
    float ink = 0, ground = 0, unused = 0;
    inkAndGround(withBadge, dark, ink, unused);
    EXPECT_GT(dark, 8);
    // Emptying the text shows that the dark pixels were its strokes and not the scene behind, and
    // leaves the bare disc to take the ground's luminance from. The division below is in whole
    // numbers: with 9 dark pixels before, at most 1 may remain.
    badge->GetComponentInChildren<TextLabel>()->text = "";
    PixelImage blank = Render(1);
    inkAndGround(blank, darkAfter, unused, ground);
    EXPECT_LT(darkAfter, dark / 4);
    // The 0.05 on both sides belongs to the contrast formula. Ink at 0.05 would need a disc of at
    // least 0.4: 0.45 / 0.10 = 4.5.
    EXPECT_GE((ground + 0.05f) / (ink + 0.05f), 4.5f) << "ink " << ink << ", disc " << ground;
}

// The "+N" label flies from the tile to the score over whatever lies between: its gold face must
// stand out 4.5:1 from what borders its strokes, over the light sky and over a bright field alike.
TEST_F(EffectsTest, TheFlyingPointsLabelReadsOverTheSkyAndTheBoard) {
    auto luminance = [](Vector3 p) {
        auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
    };
    struct Case {
        const char* ground;
        const char* side;  // the tile filling the view, none for the bare sky
    };
    for (const Case& c : {Case{"sky", nullptr}, Case{"field", "Field"}, Case{"forest", "Forest"}}) {
        SCOPED_TRACE(c.ground);
        // What a case creates is collected here and destroyed at its end, because the cases share
        // one test and a leftover camera or tile would show in the next picture.
        std::vector<GameObject*> made;
        // Over a tile the camera hangs close and looks steeply down; for the sky it is tilted 10
        // degrees upwards.
        made.push_back(MakeCamera(c.side ? Vector3{0, 2.2f, -0.8f} : Vector3{0, 2, -4}, c.side ? Vector3{70, 0, 0} : Vector3{-10, 0, 0})->gameObject());
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        made.push_back(sun);
        if (c.side) made.push_back(TileVisual::Create({c.side, c.side, c.side, c.side, c.side, c.side})->gameObject());
        GameObject* canvas = hexmoor::screens::UiFactory::Canvas("Canvas");
        made.push_back(canvas);
        GameObject* label = hexmoor::scenes::GameScene::FlyingPointsLabel()->Instantiate(canvas->transform());
        // This is the middle of the pixel window scanned below, 270 to 370 across and 150 to 210
        // up; moving the label means moving the window too.
        label->transform()->SetPosition({320, 180, 0});
        label->SetActive(true);
        auto write = [&](const char* text) {
            for (auto* t : label->GetComponentsInChildren<Text>(true)) t->text = text;
        };
        auto frame = [&] {
            window.Frame();
            window.Frame();
            return window.renderer().ReadPixels();
        };
        write("");
        // The bare picture comes from the finished scene with the label already in place but
        // empty, so that the two pictures differ by the written text.
        const PixelImage bare = frame();
        write("+20");
        const PixelImage shown = frame();
        Keep(shown, std::string("points-over-") + c.ground);
        // The label's own pixels, brightest (its face) and darkest (what borders it).
        std::vector<float> changed;
        for (int y = 150; y <= 210; ++y)
            for (int x = 270; x <= 370; ++x) {
                const Vector3 a = Pixel(bare, x, y), b = Pixel(shown, x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) changed.push_back(luminance(b));
            }
        ASSERT_GT(changed.size(), 60u);
        std::sort(changed.begin(), changed.end());
        // The tenth from either end stands for outline and face, so a few stray or blended pixels
        // don't decide. With the least count allowed, 61, these are the sorted entries 6 and 54.
        const float outline = changed[changed.size() / 10], face = changed[changed.size() * 9 / 10];
        EXPECT_GE((face + 0.05f) / (outline + 0.05f), 4.5f) << "face " << face << ", outline " << outline;
        for (GameObject* go : made) Engine::Get().DestroyImmediate(go);
    }
}

// A failed quest breaks its tile's look: small dark red shards with straight edges (not round
// flakes) that fall and are gone within their lifetime.
TEST_F(EffectsTest, AFailedQuestsFlakesAreDarkRedShardsThatFallAndFade) {
    Camera* cam = MakeCamera({0, 0, -4}, {0, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.85f, 0.85f, 0.85f, 1};

    ParticleSystem* falling = ParticlePresets::Create(ParticlePresets::Kind::QuestFailedShards, nullptr);
    falling->transform()->SetPosition({0, 10, 0});
    EXPECT_LT(falling->startSize, 0.1f) << "small beside the tile";
    falling->Play();
    falling->Simulate(0.5f);
    ASSERT_GT(falling->particleCount(), 0u);
    float vy = 0.0f;
    for (const auto& p : falling->particles()) vy += p.velocity.y;
    EXPECT_LT(vy / static_cast<float>(falling->particleCount()), 0.0f) << "they fall";
    // Nothing alive at half a second can outlast another full maximum lifetime, so particles left
    // here would mean that emission goes on.
    falling->Simulate(falling->maxLifetime());
    EXPECT_EQ(falling->particleCount(), 0u);

    // One shard, blown up in front of the camera: how far it reaches from its middle differs much
    // with the direction (corners and edges), where a round flake reaches alike all round.
    ParticleSystem* shard = ParticlePresets::Create(ParticlePresets::Kind::QuestFailedShards, nullptr);
    shard->startSize = 2.0f;
    // Without random size, speed, spin or fade-in, and without gravity, the shard stays whole at
    // the origin, where the rays below start.
    shard->startSizeRandom = shard->startSpeed = shard->startSpeedRandom = shard->startSpin = shard->fadeIn = 0.0f;
    shard->gravity = Vector3(0.0f);
    shard->Emit(1);
    PixelImage img = Render();
    Keep(img, "failed-quest-shard");
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    auto covered = [&](float x, float y) {
        const Vector3 c = Pixel(img, x, y);
        // The background adds up to 2.55, so anything clearly darker counts as shard.
        return c.r + c.g + c.b < 2.2f;
    };
    // An uncovered centre would end all rays at length zero, leaving no samples for the mean and a
    // division by zero in the ratio.
    ASSERT_TRUE(covered(centre.x, centre.y));
    float nearest = 1e9f, farthest = 0.0f;
    Vector3 sum(0.0f);
    int n = 0;
    // Rays go out every 5 degrees in steps of one pixel, up to 400, and r ends at the first pixel
    // off the shard. The colour sum takes in the pixels near the centre once per ray, so the mean
    // leans towards the middle.
    for (int k = 0; k < 72; ++k) {
        const float a = glm::radians(5.0f * k);
        float r = 0.0f;
        while (r < 400.0f && covered(centre.x + r * std::cos(a), centre.y + r * std::sin(a))) {
            sum += Pixel(img, centre.x + r * std::cos(a), centre.y + r * std::sin(a));
            ++n;
            r += 1.0f;
        }
        nearest = std::min(nearest, r), farthest = std::max(farthest, r);
    }
    // Lengths are whole pixels, so a tiny shard would make the ratio below too coarse.
    EXPECT_GT(nearest, 10.0f);
    // The ratio is 1 for a circle, about 1.41 for a square and 2 for an equilateral triangle, so
    // 1.8 turns down a square as well as a round flake.
    EXPECT_GT(farthest / nearest, 1.8f) << "nearest edge " << nearest << " px, farthest corner " << farthest << " px";
    const Vector3 mean = sum / static_cast<float>(n);
    EXPECT_GT(mean.r, 2.5f * mean.g) << "red";
    EXPECT_LT(mean.r, 0.75f) << "dark";
}

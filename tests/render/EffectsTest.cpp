#include "render/RenderFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {
class EffectsTest : public RenderFixture {
protected:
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
    for (int corner = 0; corner < 6; ++corner) {
        float a = glm::radians(30.0f + 60.0f * corner), b = glm::radians(90.0f + 60.0f * corner);
        Vector3 mid = (Vector3(std::cos(a), 0, std::sin(a)) + Vector3(std::cos(b), 0, std::sin(b))) * (0.5f * r);
        Vector3 s = cam->WorldToScreenPoint(mid + Vector3(0, 0.02f, 0));
        Vector3 c = Pixel(after, s.x, s.y);
        EXPECT_GT(c.r + c.g + c.b, 2.2f) << "edge " << corner;
    }
    Vector3 centre = cam->WorldToScreenPoint({0, 0.02f, 0});
    Vector3 c = Pixel(after, centre.x, centre.y);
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
    snow->Simulate(5.0f);
    ASSERT_GT(snow->particleCount(), 100u);
    PixelImage snowy = Render(1);
    Keep(snowy, "snow");
    EXPECT_GT(Changed(before, snowy), 300);
    snow->Stop(true);
    // The badge's "n/m" is written where the badge hangs, dark on the light disc and readable:
    // the contrast of the text's ink against the bare disc is at least 4.5:1.
    GameObject* badge = TileMeshFactory::CreateQuestBadge(nullptr, "3/5");
    PixelImage withBadge = Render(1);
    Keep(withBadge, "badge");
    Vector3 s = cam->WorldToScreenPoint(badge->transform()->position());
    auto luminance = [](Vector3 p) {
        auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
    };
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
    badge->GetComponentInChildren<TextLabel>()->text = "";
    PixelImage blank = Render(1);
    inkAndGround(blank, darkAfter, unused, ground);
    EXPECT_LT(darkAfter, dark / 4);
    EXPECT_GE((ground + 0.05f) / (ink + 0.05f), 4.5f) << "ink " << ink << ", disc " << ground;
}

/*
 * Builds the card for a request and leaves the running of it to the HouseAdCard component. Both
 * public requests go through Present, which lays out the canvas, fills the component and keeps it
 * in card_. From then on the component counts down, runs the reward and destroys the canvas when
 * closed. Nothing here resets card_, so taking the next request relies on the reference testing
 * empty once that object is destroyed.
 */
#include "services/ads/HouseAdsBackend.h"

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/UiFactory.h"
#include "services/ads/HouseAdCard.h"

namespace hexmoor::services {

using namespace platform;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

// The features the cards tell about, in turn: an icon and the phrase keys of title and text.
struct Feature {
    const char* icon;
    glm::vec4 color;
    const char* title;
    const char* text;
};
constexpr std::array<Feature, 4> kFeatures{{
    {"iconWild", {0.98f, 0.76f, 0.26f, 1.0f}, "HouseAdWildTitle", "HouseAdWildText"},
    {"star", {0.95f, 0.55f, 0.25f, 1.0f}, "HouseAdSkinsTitle", "HouseAdSkinsText"},
    {"hexagon", {0.42f, 0.78f, 0.45f, 1.0f}, "HouseAdFreePlayTitle", "HouseAdFreePlayText"},
    {"iconSwap", {0.45f, 0.70f, 0.95f, 1.0f}, "HouseAdSwapTitle", "HouseAdSwapText"},
}};

constexpr int kCanvasOrder = 100;

}  // namespace

HouseAdCard* HouseAdsBackend::Present(bool rewarded, float seconds, std::function<void()> onWatched) {
    if (card_) return nullptr;
    // The counter moves only when a card is really built, so a dropped request skips no feature.
    // Counts 0 to 3 take the four entries in order, and count 4 gives 4 % 4 = 0, the first again.
    const Feature& feature = kFeatures[static_cast<size_t>(nextFeature_++) % kFeatures.size()];

    GameObject* canvas = UiFactory::Canvas("HouseAdvertisement", kCanvasOrder);
    // A scene change while the card is up must not take the countdown and the waiting reward with
    // it.
    DontDestroyOnLoad(canvas);
    // The whole window: nothing behind the card takes a tap while it is up.
    UiFactory::Panel(UiFactory::Stretched(canvas, "Backdrop"), {0.02f, 0.03f, 0.06f, 0.88f}, 0.0f);
    GameObject* card = UiFactory::Element(canvas, "Card", {0.5f, 0.5f}, {0, 0}, {640, 440});
    UiFactory::Panel(card, {0.10f, 0.14f, 0.20f, 1.0f}, 28.0f);
    UiFactory::Label(card, "Badge", "", 15.0f, {0.0f, 1.0f}, {70, -26}, {120, 24}, {0.8f, 0.82f, 0.86f, 1.0f},
                     rewarded ? "HouseAdRewardBadge" : "HouseAdBadge");
    auto* icon = UiFactory::Element(card, "Icon", {0.5f, 1.0f}, {0, -110}, {120, 120})->AddComponent<Image>();
    icon->sprite = feature.icon;
    icon->color = feature.color;
    icon->raycastTarget = false;
    UiFactory::Label(card, "Title", "", 34.0f, {0.5f, 1.0f}, {0, -205}, {600, 48}, Palette::button, feature.title);
    UiFactory::Label(card, "Text", "", 21.0f, {0.5f, 1.0f}, {0, -265}, {580, 70}, Palette::text, feature.text);
    Text* countdown =
        UiFactory::Label(card, "Countdown", "", 19.0f, {0.5f, 0.0f}, {-90, 50}, {360, 40}, {0.8f, 0.82f, 0.86f, 1.0f});
    Button* close = UiFactory::Button(card, "closeAdvertisement", "HouseAdClose", {1.0f, 0.0f}, {-110, 50}, {170, 56},
                                      Palette::panelLight);

    // The time still to watch, as a bar filling along the card's foot.
    UiFactory::Panel(UiFactory::Element(card, "ProgressTrack", {0.5f, 0.0f}, {0, 14}, {560, 8}), {1, 1, 1, 0.15f}, 4.0f);
    Image* progress = UiFactory::Panel(UiFactory::Element(card, "Progress", {0.5f, 0.0f}, {0, 14}, {560, 8}),
                                       rewarded ? glm::vec4{0.36f, 0.80f, 0.42f, 1.0f} : Palette::button, 4.0f);
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Horizontal;
    progress->fillAmount = 0.0f;
    progress->raycastTarget = false;

    // The component sits on the canvas, not on the card element, because Close destroys its own
    // object: the backdrop has to go together with the card.
    auto* component = canvas->AddComponent<HouseAdCard>();
    component->progress = progress;
    // Total and remaining time start equal, so the bar starts empty; with 6 of 8 seconds left it
    // stands at 1 - 6/8 = 0.25. The duration must be above zero, as Update returns at once
    // otherwise and onWatched would never run.
    component->totalSeconds = seconds;
    component->rewarded = rewarded;
    component->secondsLeft = seconds;
    component->onWatched = std::move(onWatched);
    component->closeButton = close;
    component->countdownText = countdown->gameObject()->AddComponent<LocalizedText>();
    card_ = component;
    return component;
}

void HouseAdsBackend::PresentInterstitial() { Present(false, interstitialSeconds, nullptr); }

void HouseAdsBackend::PresentRewarded(std::function<void()> onEarned) {
    Present(true, rewardedSeconds, std::move(onEarned));
}

std::optional<IAdsBackend::Shown> HouseAdsBackend::Showing() const {
    // The time is read live from the card and stays 0 from the end of the countdown until the card
    // is closed. For a rewarded card it is the time until the reward, since its close button works
    // from the start.
    if (!card_) return std::nullopt;
    return Shown{card_->rewarded ? Kind::Rewarded : Kind::Interstitial, card_->secondsLeft};
}

}  // namespace hexmoor::services

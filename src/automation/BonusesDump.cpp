/*
 * Turns the bonus panel, the wild tile control and the running advertisement into JSON, read
 * afresh from the scene and the advertising backend on each call. The three public methods are
 * independent and can be called in any order. Each returns JSON null when its source is absent, so
 * a reader can tell a missing panel from a panel with nothing selected. The two helpers give tiles
 * and stages a readable form.
 */
#include "automation/BonusesDump.h"

#include "board/HexOfWorld.h"
#include "board/HexUIPreview.h"
#include "bonuses/UIBonusHex.h"
#include "bonuses/UIBonusesPanel.h"
#include "bonuses/UIDialogSelectHexRullet.h"
#include "platform/core/Engine.h"
#include "platform/render/Outline.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "screens/UIInstruction.h"
#include "services/ads/Advertising.h"

namespace hexmoor::automation {

using nlohmann::json;
using bonuses::UIBonusesPanel;

namespace {

// A null tile becomes JSON null instead of being dropped, which keeps positions meaningful in
// lists built from it.
json NameOf(const board::HexOfWorld* hex) { return hex ? json(hex->gameObject()->name()) : json(nullptr); }

const char* StageName(bonuses::UIBonusHex::SelectOveralyHexStage stage) {
    switch (stage) {
        case bonuses::UIBonusHex::SelectOveralyHexStage::SelectType: return "SelectType";
        case bonuses::UIBonusHex::SelectOveralyHexStage::SelectHex: return "SelectHex";
        // Takes in None and also any value without a case above, so a newly added stage reads as
        // "None" until it gets its own case.
        default: return "None";
    }
}

}  // namespace

json BonusesDump::Bonuses() {
    auto* panel = platform::FindObjectOfType<UIBonusesPanel>();
    if (!panel) return nullptr;
    json out;
    out["current"] = UIBonusesPanel::BonusTypeName(UIBonusesPanel::currentBonusType);
    // Holds two entries whatever the selection: with just the first tile chosen it reads [name,
    // null].
    out["selected"] = json::array({NameOf(panel->firstSelectedHex.get()), NameOf(panel->secondSelectedHex.get())});
    out["question"] = static_cast<bool>(panel->screenAreYouSure);
    // Reports the key of the instruction, not its displayed text. It is null both without an
    // instruction and when the instruction has no localization component.
    const auto* instruction = panel->instructionByClicking.get();
    out["instruction"] = instruction && instruction->uiInstructionLocalization
                             ? json(instruction->uiInstructionLocalization->key())
                             : json(nullptr);
    // Set to an array up front, because a default json value is null and a board with no outlined
    // tile should give [].
    out["outlined"] = json::array();
    // A tile counts as outlined when its model exists and carries an Outline component; tiles
    // without a model are passed over.
    for (auto* hex : platform::FindObjectsOfType<board::HexOfWorld>())
        if (platform::GameObject* model = hex->model(); model && model->GetComponent<platform::Outline>())
            out["outlined"].push_back(hex->gameObject()->name());
    out["items"] = json::object();
    for (auto type : UIBonusesPanel::kBonusTypes) {
        const auto* parameters = panel->Parameters(type);
        // A type the panel has no parameters for gets no key at all, rather than a row of zeros.
        if (!parameters) continue;
        // Looked up with find so that a type without a button adds nothing to the map; such a
        // type, or one with a null button, reports interactable as false.
        auto button = panel->bonusButtons.find(type);
        out["items"][UIBonusesPanel::BonusTypeName(type)] = {
            {"usesLeft", parameters->usesLeft},
            {"cooldown", parameters->cooldown},
            {"maxCooldown", parameters->maxCooldown},
            {"offer", parameters->isUsagePerAdView},
            {"interactable", button != panel->bonusButtons.end() && button->second && button->second->interactable}};
    }
    return out;
}

json BonusesDump::BonusHex() {
    auto* bonusHex = platform::FindObjectOfType<bonuses::UIBonusHex>();
    if (!bonusHex) return nullptr;
    json candidates = json::array();
    // An empty slot is kept as null, so positions here match those in currentCollection.
    for (const auto& config : bonusHex->currentCollection) candidates.push_back(config ? json(config->data.nameId) : json(nullptr));
    const auto* dialog = bonusHex->currentHexRulet.get();
    // The candidates are shown only while a stage is in progress; in stage None the list is empty
    // even if currentCollection still has entries.
    return {{"amount", bonusHex->bonusHexesAmount()},
            {"active", bonusHex->isButtonActive},
            {"stage", StageName(bonusHex->currentStage)},
            {"tile", NameOf(bonusHex->currentHex.get())},
            {"candidates", bonusHex->currentStage == bonuses::UIBonusHex::SelectOveralyHexStage::None ? json::array()
                                                                                                      : candidates},
            {"currentIndex", bonusHex->currentIndex},
            {"previews", bonusHex->hexPreviews.size()},
            {"dialog", dialog && dialog->buttonText ? json(dialog->buttonText->key()) : json(nullptr)}};
}

json BonusesDump::Advertisement() {
    auto* backend = services::Advertising::Backend();
    // Having no backend and having nothing on the screen both end up as an empty optional, and so
    // as null.
    const auto shown = backend ? backend->Showing() : std::nullopt;
    if (!shown) return nullptr;
    return {{"kind", shown->kind == services::IAdsBackend::Kind::Rewarded ? "rewarded" : "interstitial"},
            {"secondsLeft", shown->secondsLeft}};
}

}  // namespace hexmoor::automation

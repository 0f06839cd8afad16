/*
 * Reports the conflict marks and the confirmation effects that are in the scene at the moment of
 * the call. The two parts are gathered separately, and a missing source object leaves its list
 * empty, so both keys are present in every result.
 */
#include "automation/FeedbackDump.h"

#include "board/HexOfWorld.h"
#include "chains/ConfirmationEffects.h"
#include "look/ConflictSideMarks.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace hexmoor::automation {

using nlohmann::json;

json FeedbackDump::Build() {
    auto& engine = platform::Engine::Get();
    json sides = json::array();
    if (auto* marks = engine.FindObjectOfType<look::ConflictSideMarks>())
        for (board::Side side : marks->markedSides()) sides.push_back(std::string(board::SideName(side)));

    json effects = json::array();
    if (auto* running = engine.FindObjectOfType<chains::ConfirmationEffects>())
        for (const auto& effect : running->effects()) {
            json tiles = json::array();
            // Tiles that are gone are skipped, so this list can be shorter than the one in the
            // effect.
            for (const auto& tile : effect.tiles)
                if (tile) tiles.push_back(tile->gameObject()->name());
            // Stays null when the effect has no row object, unlike a row that exists but lacks a
            // mark or a score.
            json row = nullptr;
            if (platform::GameObject* shown = effect.row.get()) {
                // The children are found by name, so renaming them where the row is built would
                // turn these fields into null.
                const platform::Transform* mark = shown->transform()->Find("mark");
                const platform::Transform* score = shown->transform()->Find("score");
                row = {{"name", shown->name()},
                       {"mark", mark ? json(mark->gameObject()->GetComponent<platform::Text>()->text) : json(nullptr)},
                       {"text", score ? json(score->gameObject()->GetComponent<platform::Text>()->text) : json(nullptr)}};
            }
            // A chain highlight reports a null questID. The time left is held at zero: a duration
            // of 1.5 with an age of 1.6 gives 0, not -0.1.
            effects.push_back({{"kind", chains::ConfirmationEffects::KindName(effect.kind)},
                               {"tiles", tiles},
                               {"questID", effect.kind == chains::ConfirmationEffects::Kind::ChainHighlight
                                               ? json(nullptr)
                                               : json(effect.questID)},
                               {"secondsLeft", std::max(0.0f, effect.duration - effect.age)},
                               {"row", row}});
        }
    return {{"conflictSides", sides}, {"effects", effects}};
}

}  // namespace hexmoor::automation

/*
 * Turns mission goals into popup rows by writing counter text into localization tokens and
 * pointing each row's phrase at its goal. Fill walks the rows and picks the token form from the
 * goal's flags or type, with Length and Counter supplying the text. Nothing is stored here: the
 * state lives in the rows and in the tokens.
 */
#include "chains/MissionGoalRows.h"

#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace hexmoor::chains {

using platform::Localization;

std::string MissionGoalRows::Counter(int32_t current, int32_t required) {
    return " (" + std::to_string(current) + "/" + std::to_string(required) + ")";
}

// A missing list or an index past its end gives 0, so with lengths {5, 3} index 2 yields 0.
int32_t MissionGoalRows::Length(const GlobalMissionData& goal, size_t k) {
    return goal.chainLengths && k < goal.chainLengths->size() ? (*goal.chainLengths)[k] : 0;
}

// With amounts {4, 2, 0} and lengths {5, 3, 6} the text is " (4/5) (2/3) (0/6)".
std::string MissionGoalRows::ConnectedCounters(const GlobalMissionData& goal, const Amounts& lastAmount) {
    std::string text;
    for (size_t k = 0; k < 3; ++k) text += Counter(lastAmount[k], Length(goal, k));
    return text;
}

void MissionGoalRows::SetRowShown(MissionData& row, bool shown) {
    if (row.missionDescription) row.missionDescription->gameObject()->SetActive(shown);
    if (row.iconObject) row.iconObject->SetActive(shown);
    if (row.missionIcon) row.missionIcon->gameObject()->SetActive(shown);
}

void MissionGoalRows::SetPhrase(MissionData& row, const GlobalMissionData& goal) {
    if (row.missionDescriptionLocalization) row.missionDescriptionLocalization->SetKey(goal.missionID);
}

void MissionGoalRows::Fill(std::vector<MissionData>& rows, const Goals* goals, const Amounts& lastAmount) {
    for (size_t i = 0; i < rows.size(); ++i) {
        MissionData& row = rows[i];
        // A null list, a list shorter than the rows and a null entry all end up as a hidden row.
        const GlobalMissionData* goal = goals && i < goals->size() ? (*goals)[i].get() : nullptr;
        if (!goal) {
            SetRowShown(row, false);
            continue;
        }
        SetPhrase(row, *goal);
        if (row.missionIcon) row.missionIcon->sprite = goal->missionIcon;
        const std::string& id = goal->missionID;
        // The connected goal's three counters follow its phrase, through its token.
        if (goal->isMultipleChains) {
            Localization::SetToken(id, ConnectedCounters(*goal, lastAmount));
        } else if (goal->isMultipleChainsWithoutRoads) {
            Localization::SetToken(id, Counter(0, Length(*goal, 0)));
            Localization::SetToken(id + "_1", Counter(0, Length(*goal, 1)));
        } else {
            switch (goal->missionType) {
                case GlobalMissionType::ScorePoints: Localization::SetToken(id, Counter(0, goal->scoresAmount)); break;
                case GlobalMissionType::CompliteQuests: Localization::SetToken(id, Counter(0, goal->questsAmount)); break;
                case GlobalMissionType::BuildChain: Localization::SetToken(id, Counter(0, Length(*goal, 0))); break;
            }
        }
        SetRowShown(row, true);
    }
}

// Mission index 3 gives the key "3"; a missing title is skipped.
void MissionGoalRows::SetTitle(platform::LocalizedText* title, int32_t missionIndex) {
    if (title) title->SetKey(std::to_string(missionIndex));
}

}  // namespace hexmoor::chains

/*
 * Loads the shipped content anew for each test and checks that it keeps the rules the game is
 * designed around: connectors, tile sets, quests, missions, tutorial, skins, sounds, recipes,
 * sprites and phrases. The fixture holds the loaded database, and the tests follow its references
 * from one kind of entry to another. Loading also registers objects with the engine, which one
 * test compares with the database's own lists. Many expected values are exact, so a change to the
 * content may need a matching change here.
 */
#include <gtest/gtest.h>

#include <set>

#include "FreshEngineTest.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentPaths.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/TextureLibrary.h"
#include "scenes/GameBootstrap.h"

using namespace hexmoor;
using content::ContentDatabase;
using content::ContentLoader;
using SideType = board::HexSideData::SideType;
using chains::GlobalMissionType;

namespace {

// gtest builds a new fixture object for each test, so a test may release its database without
// affecting the others.
class ShippedContentTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // Loading creates assets in the engine, so it has to follow the base class's SetUp.
        db = ContentLoader::LoadDefault();
    }
    ContentDatabase db;
};

// Keeps the listed order, and the comparisons below depend on it: {Lake, River} would not equal
// {River, Lake}. An empty result means that the side demands nothing of its neighbour.
std::vector<SideType> Connectors(const board::SideDataAndConditions& side) {
    std::vector<SideType> out;
    for (const auto& c : side.connectors) out.push_back(c->type);
    return out;
}

TEST_F(ShippedContentTest, SideKindsAndTheirConnectorRules) {
    ASSERT_EQ(db.sideKinds().size(), 12u);
    // Going through AllTypes also catches a side type that was added in code but has no entry in
    // the content.
    for (SideType t : board::HexSideData::AllTypes()) {
        const board::HexSideData* kind = db.sideKind(t);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->type, t);
        EXPECT_FALSE(kind->localization.empty());
        // With an alpha of 0 the colour would be invisible.
        EXPECT_GT(kind->color.a, 0.0f) << board::HexSideData::TypeName(t);
        EXPECT_GT(kind->textColor.a, 0.0f) << board::HexSideData::TypeName(t);
    }
    // On every tile: rivers continue into rivers or lakes, rails only into rails, roads and lakes into
    // every kind but the wild tile's Bonus; other kinds demand nothing.
    std::vector<SideType> allButBonus;
    // The order of AllTypes is kept, so roads and lakes must list their connectors in that same
    // order.
    for (SideType t : board::HexSideData::AllTypes())
        if (t != SideType::Bonus) allButBonus.push_back(t);
    for (const auto* tile : db.tileKinds()) {
        ASSERT_EQ(tile->data.sidesData.size(), 6u) << tile->data.nameId;
        for (const auto& [side, entry] : tile->data.sidesData) {
            const SideType t = entry->sideData->type;
            const auto accepts = Connectors(*entry);
            if (t == SideType::River) EXPECT_EQ(accepts, (std::vector<SideType>{SideType::River, SideType::Lake}));
            else if (t == SideType::Rails) EXPECT_EQ(accepts, (std::vector<SideType>{SideType::Rails}));
            else if (t == SideType::Road || t == SideType::Lake) EXPECT_EQ(accepts, allButBonus);
            else EXPECT_TRUE(accepts.empty()) << tile->data.nameId << " " << board::SideName(side);
        }
    }
}

TEST_F(ShippedContentTest, TileSetsQuestsAndBonusTile) {
    EXPECT_GE(db.freeModeHexes().size(), 40u);
    std::set<std::string> ids;
    int64_t weight = 0;
    for (const auto& tile : db.freeModeHexes()) {
        // insert reports false for an id already in the set, which exposes a duplicate nameId.
        EXPECT_TRUE(ids.insert(tile->data.nameId).second);
        EXPECT_FALSE(tile->data.isSideContains(SideType::Bonus)) << tile->data.nameId;
        weight += tile->data.weight;
    }
    // A draw by weight picks a number from 0 to total - 1, and a total of 0 leaves no number to
    // pick.
    EXPECT_GT(weight, 0);

    ASSERT_NE(db.bonusHex(), nullptr);
    for (const auto& [side, entry] : db.bonusHex()->data.sidesData) EXPECT_EQ(entry->sideData->type, SideType::Bonus);
    // The loop above would also pass on a tile without sides, so the count has to be checked as
    // well.
    EXPECT_EQ(db.bonusHex()->data.sidesData.size(), 6u);

    // Every land kind a free tile can show has quests, so a quest slot is rarely wasted.
    for (const auto& tile : db.freeModeHexes())
        for (const auto& [side, entry] : tile->data.sidesData) {
            const SideType t = entry->sideData->type;
            // The loader refuses a quest about Nothing, so this kind cannot have any.
            if (t == SideType::Nothing) continue;
            auto it = db.quests().find(t);
            ASSERT_TRUE(it != db.quests().end() && !it->second.empty()) << board::HexSideData::TypeName(t);
        }
    for (const auto& [type, list] : db.quests())
        for (const auto& q : list) {
            // Quests are looked up by side type, so a quest filed under another key would be found
            // for the wrong kind.
            EXPECT_EQ(q->questData.sideType, type);
            EXPECT_GE(q->questData.requireScore, 1);
            EXPECT_FALSE(q->questData.questIcon.empty());
        }
}

TEST_F(ShippedContentTest, MissionsTutorialsAndDifficulty) {
    const auto& missions = db.missions();
    // Fatal, because the code below indexes missions directly, up to the river mission at 8.
    ASSERT_GE(missions.size(), 12u);
    const int river = db.tutorial()->indexFirstLevelWithRiver;
    EXPECT_EQ(river, 8);
    // The three tutorial missions deal their start deck in order: exactly as many tiles as they deal.
    for (int index : {0, 1, river}) {
        // The start deck is spread over the goals of a mission, so its size is the sum over all of
        // them.
        size_t deck = 0;
        for (const auto* goal : missions[index].goals) deck += goal->data.startDeck->size();
        EXPECT_EQ(deck, static_cast<size_t>(missions[index].numberHexesInLevel)) << index;
    }
    EXPECT_EQ(db.levelsWithTutorial(), (std::vector<int32_t>{0, 1, river}));

    std::set<GlobalMissionType> kinds;
    bool connected = false, twoChains = false;
    // Starting at 0 lets mission 2, the first one compared, pass with any deck size. Equal sizes
    // in a row are allowed.
    int previousDeck = 0;
    for (size_t i = 0; i < missions.size(); ++i) {
        const auto& m = missions[i];
        // The title key is the mission's index as text, "4" for mission 4, so inserting a mission
        // means renumbering those after it.
        EXPECT_EQ(m.titleKey, std::to_string(i));
        EXPECT_FALSE(m.goals.empty());
        for (const auto* goal : m.goals) {
            kinds.insert(goal->data.missionType);
            connected |= goal->data.isMultipleChains;
            twoChains |= goal->data.isMultipleChainsWithoutRoads;
        }
        // Outside the tutorials the decks grow along the map.
        if (i >= 2 && static_cast<int>(i) != river) {
            EXPECT_GE(m.numberHexesInLevel, previousDeck) << m.missionName;
            previousDeck = m.numberHexesInLevel;
        }
    }
    // The missions together must use three different goal types, and below that both multi-chain
    // variants.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(twoChains);

    const auto all = db.allGlobalMapMissions();
    ASSERT_EQ(all.size(), missions.size());
    EXPECT_EQ(all[4].size(), missions[4].goals.size());
    // Comparing addresses shows that both views share one goal object instead of holding equal
    // copies. Mission 4 needs at least two goals for this.
    EXPECT_EQ(all[4][1].get(), missions[4].goals[1]);

    // The tutorial's references and screen indices.
    const auto* t = db.tutorial();
    ASSERT_TRUE(t->questTutorial);
    ASSERT_TRUE(t->hexToReplaceBonusButton);
    // Strictly greater, because the index must name an existing screen: index 5 needs at least 6
    // screens.
    EXPECT_GT(t->screens.size(), static_cast<size_t>(t->screenIndexBeforeMistakeInLevel9_2));
    // The river block resumes one screen after the index saved when the first block is left.
    EXPECT_EQ(t->screens[t->screenIndexBeforeMistakeInLevel2_2 + 2].missionIndex, river);
    // With a saved index s, screen s + 1 still belongs to mission 1 and s + 2 already to the river
    // mission, so the two blocks must lie next to each other.
    EXPECT_EQ(t->screens[t->screenIndexBeforeMistakeInLevel2_2 + 1].missionIndex, 1);
    // Each block ends on its one end button, which mission 1's end stores as the resume index too.
    for (int32_t mission : {0, 1, river}) {
        // `last` stays -1 if the mission has no screens. One end button in total, found on the
        // last screen, rules out a block that ends early or not at all.
        int32_t last = -1, ends = 0;
        for (size_t i = 0; i < t->screens.size(); ++i) {
            if (t->screens[i].missionIndex != mission) continue;
            last = static_cast<int32_t>(i);
            if (t->screens[i].button == content::TutorialScreenData::Button::EndTutorialLevel) ++ends;
        }
        ASSERT_GE(last, 0) << "mission " << mission;
        EXPECT_EQ(ends, 1) << "mission " << mission;
        EXPECT_EQ(t->screens[static_cast<size_t>(last)].button, content::TutorialScreenData::Button::EndTutorialLevel);
        // Ties the block's end to the saved index, so adding a screen to mission 1 means moving
        // screenIndexBeforeMistakeInLevel2_2 too.
        if (mission == 1) {
            EXPECT_EQ(last, t->screenIndexBeforeMistakeInLevel2_2 + 1);
        }
    }
}

TEST_F(ShippedContentTest, SkinsSoundsAndRecipes) {
    const auto* skins = db.skins();
    ASSERT_EQ(skins->SkinsPhotoPanelCount(), 3);
    EXPECT_EQ(skins->GetSkinsPhotoPanel(0)->key, "Summer");
    EXPECT_EQ(skins->GetSkinsPhotoPanel(1)->key, "Autumn");
    EXPECT_EQ(skins->GetSkinsPhotoPanel(2)->key, "Winter");
    // An index past the end gives null, which the sprite test below uses to end its loop over the
    // skins.
    EXPECT_EQ(skins->GetSkinsPhotoPanel(3), nullptr);
    EXPECT_TRUE(skins->GetSkinsPhotoPanel(0)->isPurchasingSkin);
    EXPECT_FALSE(skins->GetSkinsPhotoPanel(1)->isPurchasingSkin);
    // The unlock missions are held both in the settings and in the skins, and the two must agree.
    EXPECT_EQ(db.settings().levelIndexOpenAutumn, skins->GetSkinsPhotoPanel(1)->unlockMissionIndex);
    EXPECT_EQ(db.settings().levelIndexOpenWinter, skins->GetSkinsPhotoPanel(2)->unlockMissionIndex);
    EXPECT_EQ(skins->GetSkinsPhotoPanel(2)->weather.sceneEffect, "Snow");
    EXPECT_EQ(skins->GetSkinsPhotoPanel(1)->weather.sceneEffect, "Rain");

    const auto& m = db.soundMoments();
    for (const std::string* name : {&m.swapSound, &m.pickupSound, &m.placeSound, &m.throwSound, &m.buttonPressedSound,
                                    &m.impossibleActionSound, &m.winSound, &m.loseSound, &m.usingBonusSound,
                                    &m.blockButtonSound}) {
        // The moments hold sound names, not clips, so each name must lead to a clip that has
        // samples and a mixer group.
        const auto* clip = db.audio()->SearchClipData(*name);
        ASSERT_NE(clip, nullptr) << *name;
        EXPECT_EQ(clip->audioMixerGroupType, services::AudioMixerGroupType::SFX);
        ASSERT_TRUE(clip->audioClip);
        EXPECT_GT(clip->audioClip->sampleCount(), 0u);
        EXPECT_NE(clip->audioMixerGroup, nullptr);
    }
    for (const std::string* name : {&m.mainMenuMusic, &m.globalMapMusic, &m.freeGameMusic})
        EXPECT_EQ(db.audio()->SearchClipData(*name)->audioMixerGroupType, services::AudioMixerGroupType::BACKGROUND);
    EXPECT_EQ(db.audio()->SearchClipData("no such sound"), nullptr);

    ASSERT_NE(db.recipes(), nullptr);
    EXPECT_GE(db.recipes()->recipes.size(), 10u);
    for (const auto& r : db.recipes()->recipes) {
        ASSERT_TRUE(r);
        // A recipe refers to three tiles, and none of the references may be null.
        EXPECT_TRUE(r->recipe.hexA && r->recipe.hexB && r->recipe.hexResult);
    }
}

// A sprite name nothing registers is drawn as a plain square with a warning.
TEST_F(ShippedContentTest, EverySpriteTheContentNamesIsPainted) {
    scenes::GameBootstrap::Options options;
    options.inMemoryPrefs = true;
    // The sprite names are looked up between Start and Shutdown, while the game is set up.
    scenes::GameBootstrap::Start(options);
    std::vector<std::pair<std::string, std::string>> used;  // {where, sprite}
    for (const auto& [kind, quests] : db.quests())
        for (const auto& quest : quests) used.emplace_back("quest " + quest->questData.questID, quest->questData.questIcon);
    for (const auto& mission : db.missions())
        for (const auto* goal : mission.goals) {
            used.emplace_back("goal of " + mission.missionName, goal->data.missionIcon);
            used.emplace_back("goal of " + mission.missionName, goal->data.missionIconCompleted);
        }
    // The pointer declared in the condition ends the loop at the first null, which is index 3 with
    // three skins.
    for (int i = 0; const auto* skin = db.skins()->GetSkinsPhotoPanel(i); ++i) used.emplace_back("skin " + skin->key, skin->spriteSkin);
    // Guards against a pass on a nearly empty list, where the loop below would have little to
    // check.
    ASSERT_GT(used.size(), 20u);
    for (const auto& [where, sprite] : used) EXPECT_TRUE(platform::TextureLibrary::Exists(sprite)) << where << ": '" << sprite << "'";
    scenes::GameBootstrap::Shutdown();
}

TEST_F(ShippedContentTest, EveryAssetIsAKeptLoadedObject) {
    auto& engine = platform::Engine::Get();
    // Equal counts mean that the engine holds neither strays nor second copies of the tiles.
    EXPECT_EQ(engine.FindObjectsOfTypeAll<board::CellOfWorldDataConfig>().size(), db.tileKinds().size());
    EXPECT_EQ(engine.FindObjectsOfTypeAll<board::HexSideData>().size(), 12u);
    EXPECT_EQ(engine.FindObjectsOfTypeAll<content::TutorialConfig>().size(), 1u);
    for (const auto& asset : db.assets()) {
        ASSERT_TRUE(asset);
        EXPECT_TRUE(asset->keepLoaded);
    }
    // Nothing may disappear here, as the assets are marked keepLoaded; the count after it must
    // match the one before.
    engine.UnloadUnusedAssets();
    EXPECT_EQ(engine.FindObjectsOfTypeAll<board::CellOfWorldDataConfig>().size(), db.tileKinds().size());
    // Has to come last, since it drops the assets that the checks above count.
    db.Release();
    EXPECT_TRUE(engine.FindObjectsOfTypeAll<board::HexSideData>().empty());
}

TEST_F(ShippedContentTest, EveryPhraseExistsInBothLanguages) {
    const auto locale = content::ContentPaths::LocaleDirectory();
    // Comparing with an empty list makes a failure print the missing keys.
    EXPECT_EQ(ContentLoader::MissingPhrases(db, locale, "en"), std::vector<std::string>{});
    EXPECT_EQ(ContentLoader::MissingPhrases(db, locale, "ru"), std::vector<std::string>{});
    // The Russian table is a translation, not a copy.
    const auto en = ContentLoader::ReadPhrases(locale, "en");
    const auto ru = ContentLoader::ReadPhrases(locale, "ru");
    for (const std::string& key : db.phraseKeys()) {
        // at throws for an absent key and so ends the test, instead of adding an empty phrase.
        const std::string& phrase = ru.at(key);
        // In UTF-8 the letters of the Russian alphabet start with the byte D0 or D1, and neither
        // can be a later byte of another character. One such letter is enough to count as
        // Cyrillic.
        const bool cyrillic = phrase.find("\xD0") != std::string::npos || phrase.find("\xD1") != std::string::npos;
        EXPECT_TRUE(cyrillic) << key << ": " << phrase;
        EXPECT_NE(en.at(key), phrase) << key;
    }
    // Goal phrases carry their progress token; two-chain goals also the second one.
    for (const auto& mission : db.missions())
        for (const auto* goal : mission.goals) {
            if (goal->data.isMultipleChains) continue;  // the popup appends three counters instead
            for (const auto* table : {&en, &ru}) {
                const std::string& phrase = table->at(goal->data.missionID);
                // The token is the goal's id in braces. For an id "goal.x" the phrase must contain
                // "{goal.x}", and for a two-chain goal "{goal.x_1}" as well. The closing brace
                // keeps the second from being taken for the first.
                EXPECT_NE(phrase.find("{" + goal->data.missionID + "}"), std::string::npos) << goal->data.missionID;
                if (goal->data.isMultipleChainsWithoutRoads) {
                    EXPECT_NE(phrase.find("{" + goal->data.missionID + "_1}"), std::string::npos) << goal->data.missionID;
                }
            }
        }
}

}  // namespace

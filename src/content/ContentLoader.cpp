/*
 * Turns the JSON files of the content directory into a ContentDatabase, checking values as they
 * are read and stopping with an exception at the first bad one. Load runs one step per file, in an
 * order where later steps can look up what earlier ones stored. The records are engine assets made
 * through NewAsset, which also lists them in the database, so that a failed load can release what
 * it had built. Phrase tables are not part of a load: ReadPhrases reads them on request, and
 * MissingPhrases compares them with the keys that the last step of Load gathered.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "board/Side.h"
#include "chains/GlobalMissionConfig.h"
#include "chains/HexesRecipeDataConfig.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/ContentReader.h"
#include "content/SoundContentReader.h"
#include "input/InputDefinition.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "services/sound/SoundSynthesizer.h"

namespace hexmoor::content {

using nlohmann::json;
using board::CellOfWorldDataConfig;
using board::HexSideData;
using board::Side;
using board::SideDataAndConditions;
using SideType = HexSideData::SideType;
namespace fs = std::filesystem;

namespace {

// These names serve twice: joined to the content directory they open the file, and on their own
// they are the file label in error messages.
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kSidesFile = "sides.json";
constexpr const char* kTilesFile = "tiles.json";
constexpr const char* kQuestsFile = "quests.json";
constexpr const char* kMissionsFile = "missions.json";
constexpr const char* kTutorialFile = "tutorial.json";
constexpr const char* kRecipesFile = "recipes.json";
constexpr const char* kSkinsFile = "skins.json";
constexpr const char* kSoundsFile = "sounds.json";
// The name comes from InputDefinition, which also judges the contents of this file in CheckInput.
constexpr const char* kInputFile = input::InputDefinition::kFile;

// Tile sides are written clockwise from the top left, the way a designer walks around a hexagon.
constexpr std::array<Side, board::kSideCount> kRingOrder{Side::TopLeft,    Side::TopRight,   Side::Right,
                                                         Side::BottomRight, Side::BottomLeft, Side::Left};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Builds the label by which an error message points at a list element. List "tiles", index 2 and
// name "abc" give tiles[2] "abc"; an empty name leaves just tiles[2]. The index counts from 0.
std::string Indexed(const char* list, size_t i, const std::string& name = {}) {
    std::string out = std::string(list) + "[" + std::to_string(i) + "]";
    if (!name.empty()) out += " " + Quoted(name);
    return out;
}

// The name of an array element for error messages: its id field when it has one.
std::string NameOf(const json& node, const char* idField) {
    // This runs while the label is being built, before the element itself has been checked, so it
    // has to put up with bad input: a node that is not an object, or an id that is absent or not a
    // text, gives an empty name instead of an error.
    if (node.is_object())
        if (auto it = node.find(idField); it != node.end() && it->is_string()) return it->get<std::string>();
    return {};
}

}  // namespace

// Creates an engine asset and lists it in the database at once, before the caller fills it in. A
// check that fails halfway through a record therefore still leaves the asset in assets_, where the
// cleanup in Load finds it. The caller gets a plain pointer and must not delete it.
template <class T>
T* ContentLoader::NewAsset(ContentDatabase& db, const std::string& name) {
    T* asset = platform::Engine::Get().CreateAsset<T>(name);
    asset->keepLoaded = true;  // nothing holds the content assets by reference counting
    db.assets_.emplace_back(asset);
    return asset;
}

namespace {

// The file name is passed on twice, once inside the path to open and once alone as the label, so
// that an error can name tiles.json without the full path.
json ReadFile(const fs::path& dir, const char* file) { return ContentReader::ParseFile(dir / file, file); }

// Maps a side type name from the data to its enum value. The reader r supplies the entry an error
// points at, and where names the field or tile side within it. The list of known names is put
// together only on failure and comes from AllTypes, so a new side type appears in the message
// without a change here.
SideType ParseSideType(const ContentReader& r, const std::string& name, const std::string& where) {
    auto type = HexSideData::TypeFromName(name);
    if (!type) {
        std::string known;
        for (SideType t : HexSideData::AllTypes()) known += (known.empty() ? "" : ", ") + std::string(HexSideData::TypeName(t));
        r.Fail("unknown side type " + Quoted(name) + " in " + where + " (known: " + known + ")");
    }
    // Reached only with a value present: Fail must not return, because dereferencing the empty
    // optional would be undefined behaviour.
    return *type;
}

// Resolves a tile id to its record. An unknown id ends in Fail, so callers use the result without
// a null check. It sees just the tiles already registered in the database, which is why missions,
// tutorial and recipes load after the tiles, and why LoadTiles itself calls it only after its own
// tile loop.
CellOfWorldDataConfig* TileRef(const ContentReader& r, const ContentDatabase& db, const std::string& nameId,
                               const std::string& where) {
    CellOfWorldDataConfig* tile = db.FindTile(nameId);
    if (!tile) r.Fail("unknown tile " + Quoted(nameId) + " in " + where);
    return tile;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Nothing ties it to the steps of Load: a content file added there has to be added
// here as well.
const std::vector<std::string>& ContentLoader::ContentFiles() {
    static const std::vector<std::string> files{kSettingsFile, kSidesFile,  kTilesFile,  kQuestsFile, kMissionsFile,
                                                kTutorialFile, kRecipesFile, kSkinsFile, kSoundsFile, kInputFile};
    return files;
}

ContentDatabase ContentLoader::LoadDefault() { return Load(ContentPaths::AssetsDirectory()); }

ContentDatabase ContentLoader::Load(const fs::path& assetsDirectory) {
    const fs::path dir = assetsDirectory / "content";
    ContentDatabase db;
    try {
        // The order matters. Tiles need the side kinds and their default connectors; missions,
        // tutorial and recipes look up tiles; the tutorial also looks up a quest and the missions;
        // skins check their unlock missions against the mission count. CollectPhraseKeys comes
        // last because it walks the finished records and dereferences skins_ and tutorial_ without
        // a null check. Settings, sounds and input do not read what other steps stored.
        LoadSides(dir, db);
        LoadTiles(dir, db);
        LoadQuests(dir, db);
        LoadMissions(dir, db);
        LoadTutorial(dir, db);
        LoadRecipes(dir, db);
        LoadSkins(dir, db);
        LoadSounds(dir, db);
        LoadSettings(dir, db);
        CheckInput(dir);
        CollectPhraseKeys(db);
    } catch (...) {
        db.Release();  // nothing half-loaded stays among the engine's assets
        // The bare throw passes on the original exception object, so the caller still sees its own
        // type and message after the cleanup.
        throw;
    }
    return db;
}

// ---- input.json -------------------------------------------------------------------------------------

void ContentLoader::CheckInput(const fs::path& dir) {
    // The input definition is only validated here; nothing of it is stored in the database.
    // Problem works on text, so the parsed JSON is dumped back to a string, which means a syntax
    // error is met by ReadFile before Problem is asked. An empty answer means no problem;
    // otherwise the answer becomes the reason and entry the place.
    std::string entry;
    const std::string why = input::InputDefinition::Problem(ReadFile(dir, kInputFile).dump(), entry);
    if (!why.empty()) throw ContentError(kInputFile, entry, why);
}

// ---- settings.json ----------------------------------------------------------------------------------

void ContentLoader::LoadSettings(const fs::path& dir, ContentDatabase& db) {
    const json root = ReadFile(dir, kSettingsFile);
    ContentReader r(kSettingsFile, "", root);
    // The list names what may appear, not what must: freeGame is in it and is still asked for with
    // Has below. A new setting has to be added here as well as read, and the same goes for the
    // other ExpectFields lists.
    r.ExpectFields({"freeGame", "numberHexesOutsideTutorial", "numberQuestsOutsideTutorial", "startHexAmountLevel2",
                    "numberQuestsInLevel2"});
    // The settings are filled field by field, not replaced as a whole, because LoadSkins has
    // already written the two skin unlock levels into the same object.
    ContentSettings& s = db.settings_;
    if (r.Has("freeGame")) {
        ContentReader free = r.Child(r.Object("freeGame"), "freeGame");
        free.ExpectFields({"startHexAmountFreeGame", "numberQuests"});
        // The last argument is the value s already holds, so a field left out of the file keeps
        // the default from ContentSettings.
        s.startHexAmountFreeGame = free.IntAtLeast("startHexAmountFreeGame", 1, s.startHexAmountFreeGame);
        s.numberQuests = free.IntAtLeast("numberQuests", 1, s.numberQuests);
    }
    s.numberHexesOutsideTutorial = r.IntAtLeast("numberHexesOutsideTutorial", 1, s.numberHexesOutsideTutorial);
    s.numberQuestsOutsideTutorial = r.IntAtLeast("numberQuestsOutsideTutorial", 1, s.numberQuestsOutsideTutorial);
    s.startHexAmountLevel2 = r.IntAtLeast("startHexAmountLevel2", 1, s.startHexAmountLevel2);
    s.numberQuestsInLevel2 = r.IntAtLeast("numberQuestsInLevel2", 1, s.numberQuestsInLevel2);
}

// ---- sides.json -------------------------------------------------------------------------------------

void ContentLoader::LoadSides(const fs::path& dir, ContentDatabase& db) {
    const json root = ReadFile(dir, kSidesFile);
    ContentReader top(kSidesFile, "", root);
    top.ExpectFields({"sides"});
    const json& list = top.Array("sides");
    // Sized up front so that a type's enum value can serve as its index. A null entry means the
    // kind has not been seen yet; both the duplicate check in the loop and the missing check after
    // it rely on that.
    db.sideKinds_.assign(HexSideData::kSideTypeCount, nullptr);
    // Holds each entry's accept names together with its reader, so that they can be resolved after
    // the whole table has been checked while a bad name is still reported against the entry it
    // came from.
    std::vector<std::pair<ContentReader, std::vector<std::string>>> pendingAccepts;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("sides", i, NameOf(list[i], "type")));
        r.ExpectFields({"type", "label", "scores", "color", "textColor", "material", "accepts"});
        const SideType type = ParseSideType(r, r.String("type"), "field 'type'");
        if (db.sideKinds_[static_cast<size_t>(type)])
            r.Fail("side type " + Quoted(std::string(HexSideData::TypeName(type))) + " is defined twice");
        auto* kind = NewAsset<HexSideData>(db, "Side " + std::string(HexSideData::TypeName(type)));
        kind->type = type;
        kind->localization = r.String("label");
        kind->scores = r.IntAtLeast("scores", 0);
        kind->color = r.Color("color");
        kind->textColor = r.Color("textColor");
        // Without a material field, the kind uses its own type name as the material.
        kind->material = r.String("material", std::string(HexSideData::TypeName(type)));
        db.sideKinds_[static_cast<size_t>(type)] = kind;
        pendingAccepts.emplace_back(r, r.Has("accepts") ? r.StringList("accepts") : std::vector<std::string>{});
    }
    // Past this loop, each type that AllTypes lists has a kind. CollectPhraseKeys depends on it,
    // since it reads through the pointers in sideKinds_ without testing them.
    for (SideType t : HexSideData::AllTypes())
        if (!db.sideKinds_[static_cast<size_t>(t)])
            top.Fail("side type " + Quoted(std::string(HexSideData::TypeName(t))) + " is missing");
    // A kind's connectors are the ones its sides get on a tile unless the tile says otherwise.
    db.defaultConnectors_.assign(HexSideData::kSideTypeCount, {});
    for (const auto& [r, names] : pendingAccepts) {
        // The type name is looked up a second time here. Dereferencing the result is valid because
        // the first loop already accepted the same text through ParseSideType.
        auto& accepts = db.defaultConnectors_[static_cast<size_t>(*HexSideData::TypeFromName(r.String("type")))];
        // Connectors are stored as types, not as kind pointers; MakeSideEntry translates them when
        // a tile uses them.
        for (const std::string& name : names) accepts.push_back(ParseSideType(r, name, "field 'accepts'"));
    }
}

// ---- tiles.json -------------------------------------------------------------------------------------

namespace {
// Builds one side of a tile: the kind it shows and the kinds it connects to, with each type in
// accepts translated to the database's shared record. Each call makes a separate entry, so two
// tiles with the same side type share the kind but not the connector list. The result is const
// because it is finished once it is handed out.
std::shared_ptr<const SideDataAndConditions> MakeSideEntry(const ContentDatabase& db, HexSideData* kind,
                                                           const std::vector<SideType>& accepts) {
    auto side = std::make_shared<SideDataAndConditions>();
    side->sideData = kind;
    for (SideType a : accepts) side->connectors.emplace_back(db.sideKind(a));
    return side;
}
}  // namespace

// Reads the tile list first and then makes the checks that need all of it: the bonus tile, picked
// by id, and the free-play set with its total weight.
void ContentLoader::LoadTiles(const fs::path& dir, ContentDatabase& db) {
    const auto& defaultAccepts = db.defaultConnectors_;
    const json root = ReadFile(dir, kTilesFile);
    ContentReader top(kTilesFile, "", root);
    top.ExpectFields({"tiles", "bonusHex"});
    const json& list = top.Array("tiles");
    // Runs parallel to db.tiles_. Both grow by one at the end of each turn of the loop, so
    // freePlay[i] belongs to tiles_[i] in the pass further down.
    std::vector<bool> freePlay;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("tiles", i, NameOf(list[i], "nameId")));
        r.ExpectFields({"nameId", "name", "weight", "weather", "freePlay", "sides"});
        const std::string nameId = r.String("nameId");
        // Ids must be unique because start decks, recipes and the tutorial name tiles by id alone.
        // Without this check, a second tile with the same id would take over the earlier one's
        // place in tileById_ while both stayed in tiles_.
        if (db.tileById_.count(nameId)) r.Fail("nameId " + Quoted(nameId) + " is used by an earlier tile");
        auto* config = NewAsset<CellOfWorldDataConfig>(db, "Tile " + nameId);
        board::CellOfWorldData& data = config->data;
        data.nameId = nameId;
        // A tile without a name gets a phrase key made from its id: nameId "meadow" gives
        // tile.meadow.
        data.localizedName = r.String("name", "tile." + nameId);
        // A weight of 0 is allowed for a single tile. Only totals must be above 0, and they are
        // checked where tiles are grouped: for free play at the end of this method, for start
        // decks in LoadMissions.
        data.weight = r.IntAtLeast("weight", 0);
        data.isHexWithWeatherParticleEffects = r.Bool("weather", false);

        const json& sides = r.Array("sides");
        // The count is settled before the loop because k indexes kRingOrder, which has exactly
        // kSideCount elements.
        if (sides.size() != board::kSideCount)
            r.Fail("field 'sides' must list 6 sides clockwise from TopLeft, got " + std::to_string(sides.size()));
        for (size_t k = 0; k < sides.size(); ++k) {
            // The position in the list decides the side: element 0 is the top left, element 2 the
            // right and element 5 the left side.
            const Side side = kRingOrder[k];
            const std::string where = "side " + std::string(board::SideName(side));
            const json& s = sides[k];
            SideType type;
            std::vector<SideType> accepts;
            // A side can be written in two forms. A bare type name takes the default connectors of
            // its kind, and so does an object without accepts. An object with accepts replaces the
            // defaults entirely and merges nothing: if a kind connects to A and B by default and
            // the side accepts only C, the side connects to C alone.
            if (s.is_string()) {
                type = ParseSideType(r, s.get<std::string>(), where);
                accepts = defaultAccepts[static_cast<size_t>(type)];
            } else if (s.is_object()) {
                ContentReader sr = r.Child(s, r.entry() + " " + where);
                sr.ExpectFields({"type", "accepts"});
                type = ParseSideType(sr, sr.String("type"), "field 'type'");
                if (sr.Has("accepts")) {
                    for (const std::string& name : sr.StringList("accepts"))
                        accepts.push_back(ParseSideType(sr, name, "field 'accepts'"));
                } else {
                    accepts = defaultAccepts[static_cast<size_t>(type)];
                }
            } else {
                r.Fail(where + " must be a side type name or an object with 'type' and 'accepts'");
            }
            data.sidesData.Set(side, MakeSideEntry(db, db.sideKind(type), accepts));
        }
        db.tiles_.push_back(config);
        db.tileById_[nameId] = config;
        freePlay.push_back(r.Bool("freePlay", true));
    }

    const std::string bonusId = top.String("bonusHex");
    // The bonus tile is an ordinary entry of the tile list, so it can be resolved only now that
    // all tiles are registered, and it may stand anywhere in the file.
    db.bonusHex_ = TileRef(top, db, bonusId, "field 'bonusHex'");
    for (const auto& [side, entry] : db.bonusHex_->data.sidesData)
        if (!entry->sideData || entry->sideData->type != SideType::Bonus)
            top.Fail("the bonus tile " + Quoted(bonusId) + " must show Bonus on all six sides, not on side " +
                     std::string(board::SideName(side)));

    int64_t freeWeight = 0;
    for (size_t i = 0; i < db.tiles_.size(); ++i) {
        if (!freePlay[i]) continue;
        // A tile is in the free-play set unless it says otherwise, so the bonus tile has to opt
        // out in the file. It is refused here instead of being left out quietly.
        if (db.tiles_[i] == db.bonusHex_)
            top.Fail("the bonus tile " + Quoted(bonusId) + " cannot be a free-play tile (set \"freePlay\": false)");
        db.freeModeHexes_.push_back(db.tiles_[i]);
        freeWeight += db.tiles_[i]->data.weight;
    }
    // An empty set would also have a total weight of 0, so it is tested first to give the more
    // exact message.
    if (db.freeModeHexes_.empty()) top.Fail("no free-play tile kind (every tile has \"freePlay\": false)");
    // No weight is negative, so the total is 0 only when each free-play tile weighs 0. Weights 0,
    // 0 and 3 pass with a total of 3; weights 0 and 0 fail.
    if (freeWeight <= 0) top.Fail("the free-play tiles have a total weight of 0: nothing could be dealt");
}

// ---- quests.json ------------------------------------------------------------------------------------

void ContentLoader::LoadQuests(const fs::path& dir, ContentDatabase& db) {
    // Quests go into two indexes. questById_ takes each quest, while quests_ groups by side type
    // just those that may be dealt. This is how LoadTutorial can still find, by id, a quest that
    // is kept out of the deal.
    const json root = ReadFile(dir, kQuestsFile);
    ContentReader top(kQuestsFile, "", root);
    top.ExpectFields({"quests"});
    const json& list = top.Array("quests");
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("quests", i, NameOf(list[i], "questID")));
        r.ExpectFields({"questID", "sideType", "requireScore", "rewardHexesAmount", "icon", "deal"});
        const std::string id = r.String("questID");
        // Tested before the asset is created and before either index is touched, since a repeated
        // id would replace the earlier quest in questById_ but leave both in the deal lists.
        if (db.questById_.count(id)) r.Fail("questID " + Quoted(id) + " is used by an earlier quest");
        auto* config = NewAsset<chains::QuestHexDataConfig>(db, "Quest " + id);
        chains::HexQuestData& q = config->questData;
        q.questID = id;
        q.sideType = ParseSideType(r, r.String("sideType"), "field 'sideType'");
        if (q.sideType == SideType::Nothing) r.Fail("a quest cannot be about the side type \"Nothing\"");
        q.requireScore = r.IntAtLeast("requireScore", 1);
        q.rewardHexesAmount = r.IntAtLeast("rewardHexesAmount", 0);
        q.questIcon = r.String("icon");
        // A quest with "deal": false is never put on a dealt tile (the tutorial's own quest).
        if (r.Bool("deal", true)) db.quests_[q.sideType].push_back(config);
        db.questById_[id] = config;
    }
}

// ---- missions.json ----------------------------------------------------------------------------------

namespace {
// Fills goal from its JSON object: first the fields common to all goal types, then the switch
// reads those of the one type and refuses those of the others, and an optional start deck comes
// last. The goal is written in place, so a failure leaves it half filled; the asset holding it is
// then released with the rest of the database.
void ReadGoal(const ContentReader& r, const ContentDatabase& db, chains::GlobalMissionData& goal) {
    using chains::GlobalMissionType;
    r.ExpectFields({"missionID", "type", "sideType", "chainLengths", "isMultipleChains",
                    "isMultipleChainsWithoutRoads", "questsAmount", "scoresAmount", "description", "icon",
                    "iconCompleted", "startDeck"});
    goal.missionID = r.String("missionID");
    const std::string typeName = r.String("type");
    auto type = chains::GlobalMissionTypeFromName(typeName);
    if (!type) r.Fail("unknown goal type " + Quoted(typeName) + " (known: BuildChain, CompliteQuests, ScorePoints)");
    goal.missionType = *type;
    // The three texts have fallbacks: the description becomes the missionID, the icon goal_
    // followed by the type name (goal_ScorePoints for a ScorePoints goal), and the completed icon
    // goal_done.
    goal.questDescription = r.String("description", goal.missionID);
    goal.missionIcon = r.String("icon", "goal_" + std::string(chains::GlobalMissionTypeName(*type)));
    goal.missionIconCompleted = r.String("iconCompleted", "goal_done");

    // ExpectFields above accepts the fields of all goal types together, so a field of the wrong
    // type would get past it and then be ignored. This turns it into an error, for example
    // scoresAmount on a BuildChain goal. It looks at presence and not at the value, so a misplaced
    // field is refused even when it says false.
    auto notFor = [&](std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            if (r.Has(f))
                r.Fail("field '" + std::string(f) + "' does not apply to a " + typeName + " goal");
    };
    switch (*type) {
        case GlobalMissionType::BuildChain: {
            notFor({"questsAmount", "scoresAmount"});
            goal.isMultipleChains = r.Bool("isMultipleChains", false);
            goal.isMultipleChainsWithoutRoads = r.Bool("isMultipleChainsWithoutRoads", false);
            // The two flags choose different counts of side types and lengths further down, so a
            // goal with both would have no consistent shape.
            if (goal.isMultipleChains && goal.isMultipleChainsWithoutRoads)
                r.Fail("a goal cannot be both connected chains (isMultipleChains) and two chains of one type "
                       "(isMultipleChainsWithoutRoads)");
            for (const std::string& name : r.StringList("sideType")) {
                const SideType t = ParseSideType(r, name, "field 'sideType'");
                if (t == SideType::Nothing) r.Fail("a chain goal cannot be about the side type \"Nothing\"");
                goal.sideType->push_back(t);
            }
            for (int32_t length : r.IntList("chainLengths")) {
                if (length < 1) r.Fail("field 'chainLengths' entries must be at least 1, got " + std::to_string(length));
                goal.chainLengths->push_back(length);
            }
            // The flags decide how many entries both lists must have. Connected chains need 3 side
            // types and 3 lengths, two chains of one type need 1 and 2, and a plain chain needs 1
            // and 1. With isMultipleChainsWithoutRoads set, one side type with lengths 5 and 8
            // passes, while a single length of 5 is refused.
            const size_t types = goal.isMultipleChains ? 3 : 1;
            const size_t lengths = goal.isMultipleChains ? 3 : goal.isMultipleChainsWithoutRoads ? 2 : 1;
            const char* kind = goal.isMultipleChains              ? "connected-chains"
                               : goal.isMultipleChainsWithoutRoads ? "two-chains"
                                                                   : "one-chain";
            if (goal.sideType->size() != types)
                r.Fail(std::string("a ") + kind + " goal needs " + std::to_string(types) + " side type(s) in 'sideType', got " +
                       std::to_string(goal.sideType->size()));
            if (goal.chainLengths->size() != lengths)
                r.Fail(std::string("a ") + kind + " goal needs " + std::to_string(lengths) +
                       " length(s) in 'chainLengths', got " + std::to_string(goal.chainLengths->size()));
            break;
        }
        case GlobalMissionType::CompliteQuests:
            notFor({"sideType", "chainLengths", "isMultipleChains", "isMultipleChainsWithoutRoads", "scoresAmount"});
            goal.questsAmount = r.IntAtLeast("questsAmount", 1);
            break;
        case GlobalMissionType::ScorePoints:
            notFor({"sideType", "chainLengths", "isMultipleChains", "isMultipleChainsWithoutRoads", "questsAmount"});
            goal.scoresAmount = r.IntAtLeast("scoresAmount", 1);
            break;
    }
    // Repeated ids are not an error: a tile listed three times is put into the deck three times,
    // and the order of the file is kept.
    if (r.Has("startDeck"))
        for (const std::string& id : r.StringList("startDeck"))
            goal.startDeck->emplace_back(TileRef(r, db, id, "field 'startDeck'"));
}
}  // namespace

void ContentLoader::LoadMissions(const fs::path& dir, ContentDatabase& db) {
    // A mission's position in the list is its identity for the rest of the content:
    // levelsWithTutorial, the tutorial screens and the skins' unlockMission all refer to missions
    // by this index. Inserting a mission in the middle shifts the meaning of those numbers.
    const json root = ReadFile(dir, kMissionsFile);
    ContentReader top(kMissionsFile, "", root);
    top.ExpectFields({"missions", "levelsWithTutorial"});
    const json& list = top.Array("missions");
    if (list.empty()) top.Fail("field 'missions' lists no mission");
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("missions", i, NameOf(list[i], "missionName")));
        r.ExpectFields({"missionName", "numberHexesInLevel", "numberQuestsInLevel", "startDeck", "goals"});
        MissionEntry mission;
        mission.missionName = r.String("missionName");
        if (!names.insert(mission.missionName).second)
            r.Fail("missionName " + Quoted(mission.missionName) + " is used by an earlier mission");
        // The title's phrase key is the index as text, counted from 0, so the first mission asks
        // the phrase table for the key "0".
        mission.titleKey = std::to_string(i);
        mission.numberHexesInLevel = r.IntAtLeast("numberHexesInLevel", 1);
        // The deck divides its size by the quest count.
        mission.numberQuestsInLevel = r.IntAtLeast("numberQuestsInLevel", 1);

        const json& goals = r.Array("goals");
        // At least one goal is needed further down as well: a mission-wide start deck is attached
        // through goals.front(), which is undefined on an empty vector.
        if (goals.empty()) r.Fail("field 'goals' lists no goal");
        // Made anew for each mission, so goal ids have to differ only within one mission; two
        // missions may use the same id.
        std::set<std::string> goalIds;
        for (size_t g = 0; g < goals.size(); ++g) {
            ContentReader gr = r.Child(goals[g], r.entry() + " " + Indexed("goals", g, NameOf(goals[g], "missionID")));
            auto* config = NewAsset<chains::GlobalMissionConfig>(
                db, "Mission " + std::to_string(i) + " goal " + std::to_string(g));
            // The config is already listed in the database, but it joins the mission only after
            // its content and its id have passed.
            ReadGoal(gr, db, config->data);
            // The popup names its progress tokens after the goal's phrase key.
            if (!goalIds.insert(config->data.missionID).second)
                gr.Fail("missionID " + Quoted(config->data.missionID) + " is used by another goal of this mission");
            mission.goals.push_back(config);
        }
        // A mission-wide start deck belongs to the first goal (the deck joins the goals' decks in order).
        if (r.Has("startDeck"))
            for (const std::string& id : r.StringList("startDeck"))
                mission.goals.front()->data.startDeck->emplace_back(TileRef(r, db, id, "field 'startDeck'"));
        // Counted after the mission-wide deck has been added to the first goal, so tiles from both
        // sources are included. A mission without a start deck is allowed, but a deck whose tiles
        // all weigh 0 is not: a single tile of weight 0 gives size 1 and weight 0 and fails, and
        // adding a tile of weight 2 makes it pass.
        int64_t deckWeight = 0;
        size_t deckSize = 0;
        for (const auto* goal : mission.goals)
            for (const auto& tile : *goal->data.startDeck) {
                deckWeight += tile->data.weight;
                ++deckSize;
            }
        if (deckSize > 0 && deckWeight <= 0)
            r.Fail("the start deck has a total weight of 0: nothing could be dealt");
        db.missions_.push_back(std::move(mission));
    }

    // Read after the mission loop, so that the range check sees the final count: with 10 missions,
    // 0 to 9 are valid. The field may be left out, which leaves the list empty.
    if (top.Has("levelsWithTutorial")) {
        for (int32_t index : top.IntList("levelsWithTutorial")) {
            if (index < 0 || index >= static_cast<int32_t>(db.missions_.size()))
                top.Fail("field 'levelsWithTutorial' names mission " + std::to_string(index) + ", which does not exist");
            if (std::find(db.levelsWithTutorial_.begin(), db.levelsWithTutorial_.end(), index) !=
                db.levelsWithTutorial_.end())
                top.Fail("field 'levelsWithTutorial' names mission " + std::to_string(index) + " twice");
            db.levelsWithTutorial_.push_back(index);
        }
    }
}

// ---- tutorial.json ----------------------------------------------------------------------------------

void ContentLoader::LoadTutorial(const fs::path& dir, ContentDatabase& db) {
    // Most checks here compare the tutorial with other content that is already loaded.
    // db.tutorial_ is set in the last statement, once they have all passed; until then the new
    // asset is known only through assets_, which is enough for the cleanup after a failure.
    const json root = ReadFile(dir, kTutorialFile);
    ContentReader r(kTutorialFile, "", root);
    r.ExpectFields({"indexFirstLevelWithRiver", "screenIndexBeforeMistakeInLevel1", "screenIndexBeforeMistakeInLevel2_1",
                    "screenIndexBeforeMistakeInLevel2_2", "screenIndexBeforeMistakeInLevel9_1",
                    "screenIndexBeforeMistakeInLevel9_2", "screenIndexFirstPopupLevel2", "questTutorial",
                    "hexToReplaceBonusButton", "screens"});
    auto* t = NewAsset<TutorialConfig>(db, "Tutorial");
    const int32_t missionCount = static_cast<int32_t>(db.missions_.size());
    // Missions count from 0, so the default of 8 is the ninth one, and content with fewer missions
    // has to set the field itself. The minimum of 2 keeps this mission apart from missions 0 and
    // 1, so that tutorialMissions below holds three different indexes.
    t->indexFirstLevelWithRiver = r.IntAtLeast("indexFirstLevelWithRiver", 2, 8);
    if (t->indexFirstLevelWithRiver >= missionCount)
        r.Fail("field 'indexFirstLevelWithRiver' names mission " + std::to_string(t->indexFirstLevelWithRiver) +
               ", which does not exist");
    if (missionCount < 2) r.Fail("the tutorial needs the first two missions, but missions.json has " + std::to_string(missionCount));

    const std::string questId = r.String("questTutorial");
    // FindQuest also knows the quests marked with "deal": false, so the tutorial can use one that
    // is not dealt in other play.
    t->questTutorial = db.FindQuest(questId);
    if (!t->questTutorial) r.Fail("unknown quest " + Quoted(questId) + " in field 'questTutorial'");
    t->hexToReplaceBonusButton = TileRef(r, db, r.String("hexToReplaceBonusButton"), "field 'hexToReplaceBonusButton'");

    const json& list = r.Array("screens");
    if (list.empty()) r.Fail("field 'screens' lists no screen");
    const std::set<int32_t> tutorialMissions{0, 1, t->indexFirstLevelWithRiver};
    int32_t lastMission = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader sr = r.Child(list[i], Indexed("screens", i, NameOf(list[i], "text")));
        sr.ExpectFields({"text", "mission", "tapToContinue", "button", "buttonText", "anchor"});
        TutorialScreenData screen;
        screen.phraseKey = sr.String("text");
        screen.missionIndex = sr.Int("mission");
        if (!tutorialMissions.count(screen.missionIndex))
            sr.Fail("field 'mission' must be a tutorial mission (0, 1 or " + std::to_string(t->indexFirstLevelWithRiver) +
                    "), got " + std::to_string(screen.missionIndex));
        // Equal indexes pass, so several screens of one mission can follow each other. Missions 0,
        // 0, 1 are in order; 0, 1, 0 fails at the third screen.
        if (screen.missionIndex < lastMission) sr.Fail("screens must come in mission order");
        lastMission = screen.missionIndex;
        screen.tapToContinue = sr.Bool("tapToContinue", false);
        const std::string button = sr.String("button", "None");
        auto b = TutorialScreenData::ButtonFromName(button);
        if (!b) sr.Fail("unknown button " + Quoted(button) + " (known: None, EndTutorialLevel, ReplaceTopHexInTutorial)");
        screen.button = *b;
        // The button text is asked for when there is a button and refused when there is none, so a
        // leftover text does not go unnoticed. Without a button, buttonPhraseKey is not written,
        // and CollectPhraseKeys skips it when it is empty.
        if (screen.button != TutorialScreenData::Button::None) screen.buttonPhraseKey = sr.String("buttonText");
        else if (sr.Has("buttonText")) sr.Fail("field 'buttonText' needs a button");
        const std::string anchor = sr.String("anchor", "Top");
        auto a = TutorialScreenData::AnchorFromName(anchor);
        if (!a) sr.Fail("unknown anchor " + Quoted(anchor) + " (known: Top, Center, Bottom)");
        screen.anchor = *a;
        t->screens.push_back(screen);
    }

    const int32_t screenCount = static_cast<int32_t>(t->screens.size());
    // Needs the final screen count, so it comes after the screen loop. The indexes run through the
    // whole screen list and do not start again for each mission: with 20 screens, 0 to 19 are
    // accepted and 20 is refused.
    auto screenIndex = [&](const char* key) {
        const int32_t v = r.IntAtLeast(key, 0);
        if (v >= screenCount)
            r.Fail("field '" + std::string(key) + "' is screen " + std::to_string(v) + ", but there are only " +
                   std::to_string(screenCount) + " screens");
        return v;
    };
    t->screenIndexBeforeMistakeInLevel1 = screenIndex("screenIndexBeforeMistakeInLevel1");
    t->screenIndexBeforeMistakeInLevel2_1 = screenIndex("screenIndexBeforeMistakeInLevel2_1");
    t->screenIndexBeforeMistakeInLevel2_2 = screenIndex("screenIndexBeforeMistakeInLevel2_2");
    t->screenIndexBeforeMistakeInLevel9_1 = screenIndex("screenIndexBeforeMistakeInLevel9_1");
    t->screenIndexBeforeMistakeInLevel9_2 = screenIndex("screenIndexBeforeMistakeInLevel9_2");
    t->screenIndexFirstPopupLevel2 = screenIndex("screenIndexFirstPopupLevel2");

    // The scripted deal of a tutorial mission gives the start deck in order only when the deck holds
    // exactly as many tiles as the mission deals.
    for (int32_t index : tutorialMissions) {
        // The index is in range here: the river mission was checked to be at least 2 and below the
        // mission count, so missions 0 and 1 exist too.
        const MissionEntry& m = db.missions_[static_cast<size_t>(index)];
        size_t deckSize = 0;
        // A mission's deck is spread over its goals, so the sizes are added up. A mission of 12
        // tiles passes with goals that hold 5 and 7.
        for (const auto* goal : m.goals) deckSize += goal->data.startDeck->size();
        // Thrown directly instead of through r.Fail because the entry to correct is in
        // missions.json, while r would report tutorial.json.
        if (deckSize != static_cast<size_t>(m.numberHexesInLevel))
            throw ContentError(kMissionsFile, Indexed("missions", static_cast<size_t>(index), m.missionName),
                               "a tutorial mission's start deck must hold exactly numberHexesInLevel (" +
                                   std::to_string(m.numberHexesInLevel) + ") tiles, got " + std::to_string(deckSize));
    }
    db.tutorial_ = t;
}

// ---- recipes.json -----------------------------------------------------------------------------------

void ContentLoader::LoadRecipes(const fs::path& dir, ContentDatabase& db) {
    const json root = ReadFile(dir, kRecipesFile);
    ContentReader top(kRecipesFile, "", root);
    top.ExpectFields({"recipes"});
    const json& list = top.Array("recipes");
    // The recipes are appended to this collection one by one as they pass, and db.recipes_ is set
    // only after the last. An empty list is accepted and leaves an empty collection.
    auto* book = NewAsset<chains::HexesRecipesCollectionConfig>(db, "Recipes");
    for (size_t i = 0; i < list.size(); ++i) {
        // Recipes have no id field, so their label in error messages is the index alone.
        ContentReader r = top.Child(list[i], Indexed("recipes", i));
        r.ExpectFields({"hexA", "hexB", "result"});
        auto* config = NewAsset<chains::HexesRecipeDataConfig>(db, "Recipe " + std::to_string(i));
        config->recipe.hexA = TileRef(r, db, r.String("hexA"), "field 'hexA'");
        config->recipe.hexB = TileRef(r, db, r.String("hexB"), "field 'hexB'");
        config->recipe.hexResult = TileRef(r, db, r.String("result"), "field 'result'");
        // Comparing addresses is enough because a tile id leads to exactly one record. Only the
        // result is restricted; the bonus tile may still be one of the two ingredients.
        if (config->recipe.hexResult.get() == db.bonusHex_) r.Fail("a recipe cannot make the bonus tile");
        book->recipes.emplace_back(config);
    }
    db.recipes_ = book;
}

// ---- skins.json -------------------------------------------------------------------------------------

void ContentLoader::LoadSkins(const fs::path& dir, ContentDatabase& db) {
    // The order of the list carries meaning: the first skin is the one that is always available,
    // and the next two supply the unlock levels stored in the settings. Further skins may follow.
    const json root = ReadFile(dir, kSkinsFile);
    ContentReader top(kSkinsFile, "", root);
    top.ExpectFields({"skins"});
    const json& list = top.Array("skins");
    auto* skins = NewAsset<services::SkinsData>(db, "Skins");
    std::set<std::string> keys;
    // Reads one texture object of a skin. It gets a reader of its own whose label ends in the key,
    // so an error tells which of the three textures is meant. The accent falls back to the main
    // color, so color has to be read before it.
    auto readTexture = [](const ContentReader& parent, const char* key) {
        ContentReader tr = parent.Child(parent.Object(key), parent.entry() + " " + key);
        tr.ExpectFields({"name", "color", "accent", "noise"});
        services::SkinTexture t;
        t.name = tr.String("name");
        t.color = tr.Color("color");
        t.accentColor = tr.Color("accent", t.color);
        t.noise = tr.FloatInRange("noise", 0.0f, 1.0f, t.noise);
        return t;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("skins", i, NameOf(list[i], "key")));
        r.ExpectFields({"key", "title", "unlockHint", "sprite", "unlockMission", "baseTexture", "spikeletTexture",
                        "treesTexture", "weather"});
        services::SkinsPhotoPanel skin;
        skin.key = r.String("key");
        if (!keys.insert(skin.key).second) r.Fail("key " + Quoted(skin.key) + " is used by an earlier skin");
        skin.localizationID = r.String("title");
        skin.localizationUnlockSkinID = r.String("unlockHint");
        skin.spriteSkin = r.String("sprite");
        skin.unlockMissionIndex = r.Int("unlockMission");
        // The value -1 stands for no mission. It is required of the first skin and refused for the
        // others, which must name an existing mission: with 10 missions, 0 to 9.
        if (i == 0 && skin.unlockMissionIndex != -1)
            r.Fail("the first skin is always available: its 'unlockMission' must be -1");
        if (i > 0 && (skin.unlockMissionIndex < 0 || skin.unlockMissionIndex >= static_cast<int32_t>(db.missions_.size())))
            r.Fail("field 'unlockMission' must name a mission (0.." + std::to_string(db.missions_.size() - 1) + "), got " +
                   std::to_string(skin.unlockMissionIndex));
        // This follows from the position alone; the file has no field for it.
        skin.isPurchasingSkin = (i == 0);
        skin.baseTexture = readTexture(r, "baseTexture");
        skin.spikeleTexture = readTexture(r, "spikeletTexture");
        skin.treesDynamicTexture = readTexture(r, "treesTexture");
        ContentReader wr = r.Child(r.Object("weather"), r.entry() + " weather");
        wr.ExpectFields({"sceneEffect", "particleColor", "particleRate", "particleSize", "particleSpeed", "particleLifetime"});
        services::WeatherData& w = skin.weather;
        // The value is taken from the node directly, so the type is tested here. Without that
        // test, get would throw the JSON library's own type error, which knows neither the file
        // nor the entry.
        if (wr.Has("sceneEffect")) {
            const json& effect = wr.node()["sceneEffect"];
            if (!effect.is_string()) wr.Fail("field 'sceneEffect' must be a text");
            w.sceneEffect = effect.get<std::string>();
        }
        if (w.sceneEffect != "" && w.sceneEffect != "Rain" && w.sceneEffect != "Snow")
            wr.Fail("unknown scene effect " + Quoted(w.sceneEffect) + " (known: \"\", Rain, Snow)");
        w.particleColor = wr.Color("particleColor");
        // Rate and speed may be 0, but size and lifetime have lower limits above 0, so no skin can
        // ask for particles without extent or duration. A field left out keeps the default of
        // WeatherData.
        w.particleRate = wr.FloatInRange("particleRate", 0.0f, 200.0f, w.particleRate);
        w.particleSize = wr.FloatInRange("particleSize", 0.001f, 1.0f, w.particleSize);
        w.particleSpeed = wr.FloatInRange("particleSpeed", 0.0f, 10.0f, w.particleSpeed);
        w.particleLifetime = wr.FloatInRange("particleLifetime", 0.05f, 30.0f, w.particleLifetime);
        skins->skinsPhotoPanels.push_back(std::move(skin));
    }
    // The victory popup unlocks skins 1 and 2.
    if (skins->SkinsPhotoPanelCount() < 3)
        top.Fail("field 'skins' must hold at least 3 skins (the first always available, two unlocked by missions), got " +
                 std::to_string(skins->SkinsPhotoPanelCount()));
    // The count check just above makes indexes 1 and 2 valid. The unlock levels are copied from
    // the skins and are not accepted as fields of settings.json, so the two files cannot disagree
    // about them.
    db.settings_.levelIndexOpenAutumn = skins->skinsPhotoPanels[1].unlockMissionIndex;
    db.settings_.levelIndexOpenWinter = skins->skinsPhotoPanels[2].unlockMissionIndex;
    if (db.settings_.levelIndexOpenAutumn == db.settings_.levelIndexOpenWinter)
        top.Fail("skins 1 and 2 are unlocked by the same mission; one victory can unlock only one skin");
    db.skins_ = skins;
}

// ---- sounds.json ------------------------------------------------------------------------------------

void ContentLoader::LoadSounds(const fs::path& dir, ContentDatabase& db) {
    using services::AudioMixerGroupType;
    using services::SoundClipDefinition;
    // The parts are read in order of dependency, whatever their order in the file: instruments and
    // mixer groups first, then the sounds that use both, and finally the moments, which name
    // sounds by key.
    const json root = ReadFile(dir, kSoundsFile);
    ContentReader top(kSoundsFile, "", root);
    top.ExpectFields({"mixerGroups", "instruments", "moments", "sounds"});
    SoundContentReader::Instruments instruments;
    ContentReader ir = top.Child(top.Object("instruments"), "instruments");
    for (const auto& [name, node] : ir.node().items())
        instruments[name] = SoundContentReader::Instrument(ir.Child(node, "instruments " + Quoted(name)));
    auto* mixer = NewAsset<platform::AudioMixer>(db, "Audio Mixer");
    const json& groups = top.Array("mixerGroups");
    for (size_t i = 0; i < groups.size(); ++i) {
        ContentReader r = top.Child(groups[i], Indexed("mixerGroups", i, NameOf(groups[i], "name")));
        r.ExpectFields({"name", "volumeParameter"});
        const std::string name = r.String("name");
        // The lookup by name that refuses duplicates here is the same one that routes the sounds
        // below, so each name has to lead to a single group.
        if (mixer->FindGroup(name)) r.Fail("group " + Quoted(name) + " is listed twice");
        mixer->AddGroup(name, r.String("volumeParameter"));
    }
    const json& list = top.Array("sounds");
    auto* audio = NewAsset<services::AudioData>(db, "Audio");
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Child(list[i], Indexed("sounds", i, NameOf(list[i], "key")));
        r.ExpectFields({"key", "group", "mixerGroup", "tempo", "duration", "peak", "reverb", "tracks"});
        services::SoundsData entry;
        entry.key = r.String("key");
        // Asked before the entry is appended, so a hit can only be an earlier sound.
        if (audio->SearchClipData(entry.key)) r.Fail("key " + Quoted(entry.key) + " is used by an earlier sound");
        const std::string group = r.String("group");
        if (group == "BACKGROUND") entry.audioMixerGroupType = AudioMixerGroupType::BACKGROUND;
        else if (group == "SFX") entry.audioMixerGroupType = AudioMixerGroupType::SFX;
        else r.Fail("unknown group " + Quoted(group) + " (known: BACKGROUND, SFX)");
        // The two fields are separate choices: group says whether the sound is music or an effect,
        // and mixerGroup where it is routed. If mixerGroup is left out, the sound goes to the
        // group named SFX or Background, and that group must still be listed in mixerGroups or the
        // next check fails.
        const std::string groupName = r.String("mixerGroup", group == "SFX" ? "SFX" : "Background");
        entry.audioMixerGroup = mixer->FindGroup(groupName);
        if (!entry.audioMixerGroup) r.Fail("mixer group " + Quoted(groupName) + " is not one of 'mixerGroups'");

        // Held by a shared pointer because the render callback below captures a copy of it. The
        // definition therefore lives as long as the callback does, well past this turn of the
        // loop.
        auto clip = std::make_shared<SoundClipDefinition>();
        SoundContentReader::Clip(r, instruments, *clip);
        // Looping is derived from the group and not read from the file: BACKGROUND sounds loop,
        // SFX sounds do not. It is set after Clip has filled the definition, so the group has the
        // last word.
        clip->loop = entry.audioMixerGroupType == AudioMixerGroupType::BACKGROUND;
        // The clip receives a function that renders the samples, not the samples themselves.
        entry.audioClip = std::make_shared<platform::AudioClip>(
            entry.key, services::SoundSynthesizer::kSampleRate,
            [clip] { return services::SoundSynthesizer::Render(*clip); });
        audio->soundsData.push_back(std::move(entry));
    }

    ContentReader mr = top.Child(top.Object("moments"), "moments");
    services::SoundMoments& m = db.soundMoments_;
    struct Moment {
        const char* name;
        std::string* field;
        bool music;
    };
    // Each row ties a field name to the string it fills and to the kind of sound it needs. A new
    // moment takes a row here and its name in the ExpectFields list that follows; both are needed
    // for it to be accepted and read.
    const std::vector<Moment> moments{
        {"mainMenuMusic", &m.mainMenuMusic, true},       {"globalMapMusic", &m.globalMapMusic, true},
        {"freeGameMusic", &m.freeGameMusic, true},       {"swapSound", &m.swapSound, false},
        {"pickupSound", &m.pickupSound, false},          {"placeSound", &m.placeSound, false},
        {"throwSound", &m.throwSound, false},            {"buttonPressedSound", &m.buttonPressedSound, false},
        {"impossibleActionSound", &m.impossibleActionSound, false}, {"winSound", &m.winSound, false},
        {"loseSound", &m.loseSound, false},              {"usingBonusSound", &m.usingBonusSound, false},
        {"blockButtonSound", &m.blockButtonSound, false},
    };
    mr.ExpectFields({"mainMenuMusic", "globalMapMusic", "freeGameMusic", "swapSound", "pickupSound", "placeSound",
                     "throwSound", "buttonPressedSound", "impossibleActionSound", "winSound", "loseSound",
                     "usingBonusSound", "blockButtonSound"});
    for (const Moment& moment : moments) {
        *moment.field = mr.String(moment.name);
        // Resolving the key now means that a misspelled sound name stops the load instead of
        // surfacing when the moment comes up in play.
        const services::SoundsData* clip = audio->SearchClipData(*moment.field);
        if (!clip) mr.Fail("field '" + std::string(moment.name) + "' names the unknown sound " + Quoted(*moment.field));
        // A music moment must name a BACKGROUND sound, and any other moment an SFX one. If
        // winSound names a BACKGROUND sound, isMusic is true while the row says false, and the
        // load fails; otherwise a looping sound would stand where a single one is meant.
        const bool isMusic = clip->audioMixerGroupType == AudioMixerGroupType::BACKGROUND;
        if (isMusic != moment.music)
            mr.Fail("field '" + std::string(moment.name) + "' must name a " + (moment.music ? "BACKGROUND" : "SFX") +
                    " sound, but " + Quoted(*moment.field) + " is not one");
    }
    db.audio_ = audio;
    db.audioMixer_ = mixer;
}

// ---- phrases ----------------------------------------------------------------------------------------

void ContentLoader::CollectPhraseKeys(ContentDatabase& db) {
    // The set does both jobs that phraseKeys_ needs: it drops repeats, such as a goal id used by
    // two missions, and it iterates in sorted order, so copying it out gives a sorted list.
    std::set<std::string> keys;
    for (const HexSideData* kind : db.sideKinds_) keys.insert(kind->localization);
    for (const CellOfWorldDataConfig* tile : db.tiles_) keys.insert(tile->data.localizedName);
    for (const MissionEntry& m : db.missions_) {
        keys.insert(m.titleKey);
        for (const auto* goal : m.goals) keys.insert(goal->data.missionID);
    }
    for (const auto& skin : db.skins_->skinsPhotoPanels) {
        keys.insert(skin.localizationID);
        keys.insert(skin.localizationUnlockSkinID);
    }
    for (const auto& screen : db.tutorial_->screens) {
        keys.insert(screen.phraseKey);
        if (!screen.buttonPhraseKey.empty()) keys.insert(screen.buttonPhraseKey);
    }
    db.phraseKeys_.assign(keys.begin(), keys.end());
}

// Merges the phrase tables of one language from a directory into one map. For language "en" it
// reads en.json and files such as menu.en.json, but not menu.de.json, and not a file called just
// .en.json, since something must stand before the suffix.
std::map<std::string, std::string> ContentLoader::ReadPhrases(const fs::path& localeDirectory, const std::string& language) {
    std::vector<fs::path> files;
    std::error_code ec;
    const std::string whole = language + ".json", suffix = "." + language + ".json";
    // With the error code passed in, a directory that cannot be opened gives an end iterator
    // instead of an exception: the loop body does not run, and the check after it reports the
    // failure.
    for (const auto& e : fs::directory_iterator(localeDirectory, ec)) {
        const std::string name = e.path().filename().string();
        // The length test has to come before the comparison. For a name shorter than the suffix,
        // the unsigned subtraction would wrap to a huge position and compare would throw.
        const bool matches = name == whole || (name.size() > suffix.size() &&
                                               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
        if (matches && e.is_regular_file()) files.push_back(e.path());
    }
    if (ec) throw ContentError("locale", "", "cannot read the locale directory " + localeDirectory.string());
    // The order in which a directory lists its files is unspecified. Sorting fixes which phrase
    // wins when two tables have the same key: the later file overwrites the earlier, so b.en.json
    // prevails over a.en.json on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> phrases;
    for (const fs::path& path : files) {
        const std::string label = "locale/" + path.filename().string();
        const json root = ContentReader::ParseFile(path, label);
        if (!root.is_object()) throw ContentError(label, "", "a phrase table must be an object of key -> phrase");
        for (const auto& [key, value] : root.items()) {
            if (!value.is_string()) throw ContentError(label, Quoted(key), "a phrase must be a text");
            phrases[key] = value.get<std::string>();
        }
    }
    return phrases;
}

// Returns the keys that the content shows but the tables of this language lack, in sorted order
// because phraseKeys() is sorted. Only the key is looked up, so an empty phrase counts as present.
// The tables are read from disk again on each call.
std::vector<std::string> ContentLoader::MissingPhrases(const ContentDatabase& database, const fs::path& localeDirectory,
                                                       const std::string& language) {
    const auto phrases = ReadPhrases(localeDirectory, language);
    std::vector<std::string> missing;
    for (const std::string& key : database.phraseKeys())
        if (!phrases.count(key)) missing.push_back(key);
    return missing;
}

}  // namespace hexmoor::content

#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/ContentDatabase.h"

namespace hexmoor::content {

// Reads and checks the designer data under <assets>/content. Any fault (a missing file, a syntax
// error, an unknown name, a wrong count, a repeated id, a reference to nothing, a value out of range)
// throws a ContentError naming the file, the entry and the reason; nothing stays loaded then.
class ContentLoader {
public:
    static ContentDatabase Load(const std::filesystem::path& assetsDirectory);
    // Load from ContentPaths::AssetsDirectory().
    static ContentDatabase LoadDefault();

    // The phrase table of a language: every "<language>.json" and "*.<language>.json" in the locale
    // directory, merged in file-name order. A file that is not a flat object of texts is a ContentError.
    static std::map<std::string, std::string> ReadPhrases(const std::filesystem::path& localeDirectory,
                                                          const std::string& language);
    // The phrase keys of the content that the language's table lacks.
    static std::vector<std::string> MissingPhrases(const ContentDatabase& database,
                                                   const std::filesystem::path& localeDirectory,
                                                   const std::string& language);

    // The content files, in loading order.
    static const std::vector<std::string>& ContentFiles();

private:
    // A new engine asset recorded in the database (so a failed load can unload it again).
    template <class T>
    static T* NewAsset(ContentDatabase& db, const std::string& name);
    static void LoadSettings(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadSides(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadTiles(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadQuests(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadMissions(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadTutorial(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadRecipes(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadSkins(const std::filesystem::path& dir, ContentDatabase& db);
    static void LoadSounds(const std::filesystem::path& dir, ContentDatabase& db);
    // The input action definition is read by `input::Input` itself; here it is only checked.
    static void CheckInput(const std::filesystem::path& dir);
    static void CollectPhraseKeys(ContentDatabase& db);
};

}  // namespace hexmoor::content

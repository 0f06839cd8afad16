/*
 * Loads phrase tables from JSON files and answers phrase requests in the current language, falling
 * back to English and then to the key. All data sits in one shared State: tables load on first
 * need, and the language is read from the preferences and cached. A request picks the language,
 * looks up the phrase and then fills in its tokens. Changes of language or token are announced
 * through events after the state has been updated.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/files/AssetPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::platform {

namespace {
using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    bool tablesLoaded = false;
    std::map<std::string, Table, std::less<>> tables;
    std::optional<std::string> language;
    uint64_t languageStore = 0;  // the preferences store the language was read from
    Localization::Tokens tokens;
    std::set<std::string, std::less<>> warned;  // "language\nkey"
};

// Built on first call, so it can be used while other static objects are still being initialised.
State& state() {
    static State s;
    return s;
}

void EnsureTables() {
    if (!state().tablesLoaded) Localization::LoadTables();
}

// Null covers both an unknown language and an unknown key. The pointer leads into the table itself
// and is valid only until that table is replaced or cleared.
const std::string* Lookup(std::string_view language, std::string_view key) {
    auto t = state().tables.find(language);
    if (t == state().tables.end()) return nullptr;
    auto p = t->second.find(key);
    return p == t->second.end() ? nullptr : &p->second;
}

void WarnMissing(std::string_view language, std::string_view key, bool fellBack) {
    std::string id = std::string(language) + "\n" + std::string(key);
    // The insert fails for a pair already reported, which limits each pair to one warning until
    // Reset.
    if (!state().warned.insert(id).second) return;
    Log::Warning("Localization: no phrase for key '" + std::string(key) + "' in '" + std::string(language) + "'" +
                 (fellBack ? "; the English phrase is shown" : "; the key is shown"));
}
}  // namespace

bool Localization::LoadTables() { return LoadTables(AssetPaths::Resolve("locale")); }

bool Localization::LoadTables(const std::string& localeDirectory) {
    State& s = state();
    // Set before reading, so a folder that fails is not tried again on every request.
    s.tablesLoaded = true;
    s.tables.clear();
    bool ok = true;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error code makes a folder that cannot be opened yield an empty loop instead of an
    // exception; the check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(localeDirectory, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        Log::Error("Localization: phrase tables folder '" + localeDirectory + "' cannot be read: " + ec.message());
        return false;
    }
    // A language's own file first, then its part files by name: the order decides duplicate keys.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        bool aPart = a.stem().string().find('.') != std::string::npos;
        bool bPart = b.stem().string().find('.') != std::string::npos;
        // Names without a dot sort first: "en" comes before "content.en", although the path order
        // alone would reverse them.
        return aPart != bPart ? !aPart : a < b;
    });
    for (const auto& path : files) {
        const std::string file = path.string();
        std::string text, error;
        if (!FileSystem::ReadAll(file, text, error)) {
            Log::Error("Localization: phrase table '" + file + "' cannot be read: " + error);
            ok = false;
            continue;
        }
        // The false argument turns off exceptions; a syntax error then gives a discarded value,
        // which is tested next.
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            Log::Error("Localization: phrase table '" + file + "' is not a JSON object of phrases");
            ok = false;
            continue;
        }
        // "<language>.json" or "<part>.<language>.json": a language's phrases may come in several files.
        std::string stem = path.stem().string();
        // For "content.en" this takes "en". Without a dot the search returns npos, and adding 1
        // wraps to 0, so the whole stem is used.
        Table& table = s.tables[stem.substr(stem.find_last_of('.') + 1)];
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                Log::Error("Localization: phrase table '" + file + "', key '" + key + "': the phrase is not a text");
                ok = false;
                continue;
            }
            // emplace leaves an existing key untouched, which is why the file order matters. A
            // duplicate is only warned about and does not make the result false.
            if (!table.emplace(key, value.get<std::string>()).second)
                Log::Warning("Localization: phrase table '" + file + "', key '" + key +
                             "': already given by another file of the language; the first is kept");
        }
    }
    if (!s.tables.count(DEFAULT_LANGUAGE)) {
        Log::Error("Localization: no English phrase table in '" + localeDirectory + "'");
        ok = false;
    }
    return ok;
}

void Localization::SetTable(const std::string& language, Table phrases) {
    // Marks the tables as loaded, otherwise the next request would run LoadTables and clear the
    // table set here.
    state().tablesLoaded = true;
    state().tables[language] = std::move(phrases);
}

std::vector<std::string> Localization::Languages() {
    EnsureTables();
    std::vector<std::string> out;
    for (const auto& [language, table] : state().tables) out.push_back(language);
    return out;
}

const std::string& Localization::CurrentLanguage() {
    State& s = state();
    // The cached language holds only for the store it came from; a new store generation forces
    // another read.
    if (!s.language || s.languageStore != PlayerPrefs::StoreGeneration()) {
        EnsureTables();
        std::string stored = PlayerPrefs::GetString(LANGUAGE_PREFS_KEY, DEFAULT_LANGUAGE);
        // English is accepted even without a table. Any other language without one is replaced in
        // the cache only; the stored preference is not rewritten.
        if (!s.tables.count(stored) && stored != DEFAULT_LANGUAGE) {
            Log::Warning("Localization: stored language '" + stored + "' has no phrase table; English is used");
            stored = DEFAULT_LANGUAGE;
        }
        s.language = stored;
        s.languageStore = PlayerPrefs::StoreGeneration();
    }
    return *s.language;
}

bool Localization::SetLanguage(const std::string& language) {
    EnsureTables();
    if (!state().tables.count(language)) {
        Log::Warning("Localization: language '" + language + "' has no phrase table");
        return false;
    }
    // This call also brings languageStore up to date, so the assignment below is not dropped at
    // the next read as belonging to an older store.
    if (CurrentLanguage() == language) return true;
    state().language = language;
    PlayerPrefs::SetString(LANGUAGE_PREFS_KEY, language);
    // Raised last, so listeners that ask for phrases already get the new language.
    OnLanguageChanged.Invoke();
    return true;
}

bool Localization::HasPhrase(std::string_view key, std::string_view language) {
    EnsureTables();
    return Lookup(language, key) != nullptr;
}

std::vector<std::string> Localization::Keys(std::string_view language) {
    EnsureTables();
    std::vector<std::string> out;
    auto t = state().tables.find(language);
    if (t != state().tables.end())
        for (const auto& [key, phrase] : t->second) out.push_back(key);
    return out;
}

std::string Localization::Get(std::string_view key) { return Get(key, {}); }

std::string Localization::Get(std::string_view key, const Tokens& tokens) {
    const std::string& language = CurrentLanguage();
    if (const std::string* phrase = Lookup(language, key)) return Format(*phrase, tokens);
    // When English is already the current language, a second lookup would search the same table,
    // so it is skipped.
    const std::string* fallback = language == DEFAULT_LANGUAGE ? nullptr : Lookup(DEFAULT_LANGUAGE, key);
    WarnMissing(language, key, fallback != nullptr);
    return fallback ? Format(*fallback, tokens) : std::string(key);
}

// Works in one pass over the phrase. Inserted values are not scanned again, so braces inside a
// token value come out as they are.
std::string Localization::Format(std::string_view phrase, const Tokens& tokens) {
    std::string out;
    out.reserve(phrase.size());
    for (size_t i = 0; i < phrase.size(); ++i) {
        char c = phrase[i];
        if ((c == '{' || c == '}') && i + 1 < phrase.size() && phrase[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            // Stops at the next brace of either kind. In "{a{b}" the first brace meets another
            // opening one and is copied as text, and "{b}" is then tried by itself. An empty "{}"
            // is also left as text.
            size_t close = phrase.find_first_of("{}", i + 1);
            if (close != std::string_view::npos && phrase[close] == '}' && close > i + 1) {
                std::string_view name = phrase.substr(i + 1, close - i - 1);
                auto local = tokens.find(name);
                if (local != tokens.end()) {
                    out += local->second;
                    // Jumps to the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
                auto global = state().tokens.find(name);
                if (global != state().tokens.end()) {
                    out += global->second;
                    i = close;
                    continue;
                }
            }
        }
        // An unknown token also ends up here: its opening brace is copied, and the rest follows
        // character by character.
        out += c;
    }
    return out;
}

void Localization::SetToken(const std::string& name, const std::string& value) {
    auto it = state().tokens.find(name);
    // Setting the same value again raises no event, while a new name does, even with an empty
    // value.
    if (it != state().tokens.end() && it->second == value) return;
    state().tokens[name] = value;
    OnTokenChanged.Invoke(name);
}

void Localization::ClearTokens() { state().tokens.clear(); }

void Localization::Reset() {
    state() = State{};
    // The events are static members outside State, so replacing the state does not remove their
    // listeners.
    OnLanguageChanged.Clear();
    OnTokenChanged.Clear();
}

}  // namespace hexmoor::platform

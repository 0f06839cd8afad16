#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace hexmoor::platform {

// Phrases shown to the player, by phrase key, in the current language.
//
// Phrase tables are assets/locale/<language>.json and <part>.<language>.json (content phrases live in
// their own file): each one flat JSON object from phrase key to phrase text, e.g.
// {"Place": "Place", "Score": "Score: {score}"}; the last part of the file name is the language code.
// A phrase may hold named tokens in braces, {score} or {0}; "{{" and "}}" stand for literal braces.
// A token with no value is left as written, so a forgotten value is visible rather than silently empty.
//
// Token values come from the call (Get(key, tokens)) and, below those, from the facility's own token
// table (SetToken), which a screen fills once and every label showing the phrase then uses.
// A key missing from the current language falls back to English; missing there too, Get returns the
// key itself. Each missing (language, key) pair is logged as one warning, however often it is asked.
//
// The current language is a preferences setting (key "Language"), English when unset or unknown; it is
// read again when another preferences store is opened.
class Localization {
public:
    using Tokens = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* LANGUAGE_PREFS_KEY = "Language";
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    // The phrase of `key` with tokens substituted.
    static std::string Get(std::string_view key);
    static std::string Get(std::string_view key, const Tokens& tokens);
    // Substitutes tokens (call tokens first, then the facility's) into any text.
    static std::string Format(std::string_view phrase, const Tokens& tokens = {});

    static const std::string& CurrentLanguage();
    // Switches language, stores it and raises OnLanguageChanged; false (warned) for a language without
    // a phrase table. Choosing the current language again changes nothing and raises nothing.
    static bool SetLanguage(const std::string& language);
    static std::vector<std::string> Languages();
    static bool HasPhrase(std::string_view key, std::string_view language);
    static std::vector<std::string> Keys(std::string_view language);

    // Facility-wide token values; raise OnTokenChanged(name) so labels that use it can refresh.
    static void SetToken(const std::string& name, const std::string& value);
    static void ClearTokens();

    // Reads every phrase table in the directory (default: the assets' locale/ folder), replacing the
    // tables. Problems (unreadable file, not a flat object of texts) are logged with file and key; the
    // readable phrases are kept. Returns false when anything was wrong.
    static bool LoadTables();
    static bool LoadTables(const std::string& localeDirectory);
    // Sets one language's table directly (tests, tools).
    static void SetTable(const std::string& language, std::map<std::string, std::string, std::less<>> phrases);

    // Raised after the language changed: labels show their phrases again.
    static inline Event<> OnLanguageChanged;
    // Raised after a facility token was set (its name).
    static inline Event<const std::string&> OnTokenChanged;

    // Forgets tables, tokens, warnings, listeners and the language read from the preferences (tests).
    static void Reset();
};

}  // namespace hexmoor::platform

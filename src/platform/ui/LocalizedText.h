#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace hexmoor::platform {

class Text;

// Shows the phrase of a key (with named tokens substituted) in the Text on its object, and shows
// it again when the language changes.
class LocalizedText : public Component {
public:
    using Tokens = std::map<std::string, std::string>;

    const std::string& key() const { return key_; }
    void SetKey(std::string key);
    const Tokens& tokens() const { return tokens_; }
    void SetTokens(Tokens tokens);
    void SetToken(const std::string& name, std::string value);
    // Writes the current phrase into the label.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The phrase of a key in the current language; the one place that asks the localization facility.
    static std::string Phrase(const std::string& key, const Tokens& tokens);
    // Every enabled label shows its phrase again (the language changed).
    static void RefreshAll();

private:
    std::string key_;
    Tokens tokens_;
};

}  // namespace hexmoor::platform

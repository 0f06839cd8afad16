#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/localization/Localization.h"

namespace hexmoor::platform {

class Text;

// Shows the phrase of a key (with named tokens substituted) in the Text on its object, and shows
// it again when the language or a facility token changes.
class LocalizedText : public Component {
public:
    using Tokens = Localization::Tokens;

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

private:
    void OnTokenChanged(const std::string& name);

    std::string key_;
    Tokens tokens_;
};

}  // namespace hexmoor::platform

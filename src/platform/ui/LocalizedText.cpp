/*
 * Keeps a Text component in step with a localization key: setters, enabling and localization
 * events all end in Refresh, which looks the phrase up and writes it.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/ui/Text.h"

namespace hexmoor::platform {

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void LocalizedText::SetTokens(Tokens tokens) {
    tokens_ = std::move(tokens);
    Refresh();
}

void LocalizedText::SetToken(const std::string& name, std::string value) {
    tokens_[name] = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    // Without a key the label keeps the text it has.
    if (key_.empty()) return;
    if (Text* text = GetComponent<Text>()) text->text = Localization::Get(key_, tokens_);
}

void LocalizedText::OnTokenChanged(const std::string&) { Refresh(); }

void LocalizedText::Awake() {
    if (!GetComponent<Text>()) gameObject()->AddComponent<Text>();
}

void LocalizedText::OnEnable() {
    Localization::OnLanguageChanged.Subscribe(this, &LocalizedText::Refresh);
    Localization::OnTokenChanged.Subscribe(this, &LocalizedText::OnTokenChanged);
    // Catches up with a language or token change that came while the component was disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    // Must mirror OnEnable, or a disabled component would go on being called.
    Localization::OnLanguageChanged.Unsubscribe(this, &LocalizedText::Refresh);
    Localization::OnTokenChanged.Unsubscribe(this, &LocalizedText::OnTokenChanged);
}

}  // namespace hexmoor::platform

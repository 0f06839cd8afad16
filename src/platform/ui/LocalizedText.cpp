#include "platform/ui/LocalizedText.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace hexmoor::platform {

namespace {
std::vector<Ref<LocalizedText>>& Enabled() {
    static std::vector<Ref<LocalizedText>> list;
    return list;
}
}  // namespace

std::string LocalizedText::Phrase(const std::string& key, const Tokens& tokens) {
    // Until the localization facility is wired in, a label shows its key with the tokens
    // substituted where the key names them as {name}.
    std::string out = key;
    for (const auto& [name, value] : tokens) {
        const std::string mark = "{" + name + "}";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

void LocalizedText::RefreshAll() {
    auto list = Enabled();
    for (auto& l : list)
        if (l) l->Refresh();
}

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
    if (key_.empty()) return;
    if (Text* text = GetComponent<Text>()) text->text = Phrase(key_, tokens_);
}

void LocalizedText::Awake() {
    if (!GetComponent<Text>()) gameObject()->AddComponent<Text>();
}

void LocalizedText::OnEnable() {
    Enabled().push_back(this);
    Refresh();
}

void LocalizedText::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<LocalizedText>& r) { return !r || r.get() == this; });
}

}  // namespace hexmoor::platform

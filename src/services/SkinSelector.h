#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
}  // namespace hexmoor::platform

namespace hexmoor::services {

class SkinsData;

// The skin page's selector: pages through the skins (wrapping at both ends), shows the one chosen with
// its title, its lock and how to unlock it, and installs an available one. The page position is
// remembered ("SelectedOptionSkin") apart from the skin installed.
class SkinSelector : public platform::Component {
public:
    // A request to install the skin at that index.
    static inline platform::Event<int32_t> InstallerSkinEvent;

    platform::Ref<SkinsData> skinsData;
    // The chosen skin's picture: its `spriteSkin`, or, where the skins have live pictures, a frame
    // moved round `previews[selectedOption]`.
    platform::Ref<platform::Image> previewSkinImage;
    // The live pictures of the skins, one per skin, in the list's order (may be empty).
    std::vector<platform::Ref<platform::RectTransform>> previews;
    platform::Ref<platform::Button> nextButton;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::Button> skinSelectButton;
    platform::Ref<platform::Image> openClosedSkinImage;
    std::string openSkin;
    std::string closeSkin;
    platform::Ref<platform::LocalizedText> titleLocalization;
    platform::Ref<platform::LocalizedText> unlockSkinLocalization;
    std::vector<platform::Ref<platform::GameObject>> pointsOn;
    // Shown in place of the select button while the skin shown is the one installed.
    platform::Ref<platform::GameObject> installedMark;
    int32_t selectedOption = 0;

    void NextOption();
    void BackOption();
    void UpdateSkin(int32_t index);
    void UpdatePointsIndicator(int32_t index);
    void InstallSkin();
    void Load();
    void Save();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    int32_t Count() const;
    void Show(int32_t index);
};

}  // namespace hexmoor::services

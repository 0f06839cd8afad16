#include "screens/DisableTopButtonsInTutorial.h"

#include "board/TutorialProgress.h"
#include "platform/ui/Image.h"

namespace hexmoor::screens {

void DisableTopButtonsInTutorial::Start() {
    if (board::TutorialProgress::Instance()->isTutorial) СhangeTransparencyButton(topButtonsImages, 0.5f);
}

void DisableTopButtonsInTutorial::СhangeTransparencyButton(const std::vector<platform::Ref<platform::Image>>& images,
                                                           float alpha) {
    for (const auto& image : images)
        if (image) image->color.a = alpha;
}

}  // namespace hexmoor::screens

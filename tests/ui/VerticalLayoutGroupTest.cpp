#include "UiFixture.h"

#include "platform/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {
// The top edge of each child on screen, from the list's top downwards.
std::vector<float> Tops(GameObject* list) {
    std::vector<float> tops;
    for (Transform* child : list->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        const glm::vec4 r = child->gameObject()->GetComponent<RectTransform>()->screenRect();
        tops.push_back(r.y + r.w);
    }
    return tops;
}
}  // namespace

// The list is laid out again whenever what it stacks changed, however the change came: an entry
// added, hidden, grown, or moved by someone else; between changes it keeps its layout.
TEST_F(UiTest, VerticalLayoutStacksActiveChildrenAndFollowsEveryChange) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = Element(canvas, "list", {0.5f, 1.0f}, {0, -100}, {200, 400});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    RectTransform* listRect = list->GetComponent<RectTransform>();
    auto add = [&](const char* name, float height) {
        return Element(listRect, name, {0.5f, 0.5f}, {0, 0}, {180, height});
    };
    GameObject* a = add("a", 40);
    GameObject* b = add("b", 60);
    driver.Frame();
    const float top = listRect->screenRect().y + listRect->screenRect().w;
    EXPECT_EQ(Tops(list), (std::vector<float>{top, top - 50}));

    GameObject* c = add("c", 30);
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top, top - 50, top - 120}));

    a->SetActive(false);
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top, top - 70}));

    b->GetComponent<RectTransform>()->SetSizeDelta({180, 20});
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top, top - 30}));

    c->transform()->SetPosition({0, 0, 0});  // a stray move is put right at the next layout
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top, top - 30}));

    layout->paddingTop = 5.0f;
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top - 5, top - 35}));

    c->transform()->SetSiblingIndex(0);
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top - 5, top - 45}));

    Destroy(b);
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(Tops(list), (std::vector<float>{top - 5}));
}

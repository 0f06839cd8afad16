#include "UiFixture.h"

#include "platform/ui/VerticalLayoutGroup.h"

#include <functional>

using namespace uitest;

namespace {
// The top edge of each child on screen, from the list's top downwards.
std::vector<float> Tops(GameObject* list) {
    std::vector<float> tops;
    for (Transform* child : list->transform()->children()) {
        auto* rect = child->gameObject()->GetComponent<RectTransform>();
        if (!child->gameObject()->activeSelf() || !rect) continue;
        const glm::vec4 r = rect->screenRect();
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

// A change part way down a longer list lays out the rows from it downwards; the rows above keep
// their places, and the rows below follow whatever the change did to the stack's height.
TEST_F(UiTest, VerticalLayoutFollowsChangesBelowItsFirstRows) {
    using Rows = std::vector<GameObject*>;
    struct Case {
        const char* what;
        std::function<void(Rows&, RectTransform*)> change;
        std::vector<float> offsets;  // each shown row's top below the list's top
    };
    const auto add = [this](RectTransform* list, const char* name, float height) {
        return Element(list, name, {0.5f, 0.5f}, {0, 0}, {180, height});
    };
    const std::vector<Case> cases = {
        {"a middle row hidden", [](Rows& rows, RectTransform*) { rows[2]->SetActive(false); }, {0, 20, 40, 60}},
        {"a middle row grown", [](Rows& rows, RectTransform*) { rows[2]->GetComponent<RectTransform>()->SetSizeDelta({180, 50}); },
         {0, 20, 40, 100, 120}},
        {"a middle row taken out", [](Rows& rows, RectTransform*) { Destroy(rows[2]); }, {0, 20, 40, 60}},
        {"a row put in the middle",
         [&](Rows&, RectTransform* list) { add(list, "new", 30)->transform()->SetSiblingIndex(3); },
         {0, 20, 40, 60, 100, 120}},
        {"a row's rectangle removed", [](Rows& rows, RectTransform*) { Destroy(rows[1]->GetComponent<RectTransform>()); },
         {0, 20, 40, 60}},
        {"the last row moved away", [](Rows& rows, RectTransform*) { rows[4]->transform()->SetLocalPosition({0, 0, 0}); },
         {0, 20, 40, 60, 80}},
        {"a row added at the end", [&](Rows&, RectTransform* list) { add(list, "new", 30); }, {0, 20, 40, 60, 80, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Canvas* canvas = MakeCanvas();
        GameObject* list = Element(canvas, "list", {0.5f, 1.0f}, {0, -100}, {200, 400});
        list->AddComponent<VerticalLayoutGroup>()->spacing = 10.0f;
        RectTransform* listRect = list->GetComponent<RectTransform>();
        std::vector<GameObject*> rows;
        for (const char* name : {"a", "b", "c", "d", "e"}) rows.push_back(add(listRect, name, 10));
        driver.Frame();
        c.change(rows, listRect);
        driver.Frame();
        driver.Frame();
        const float top = listRect->screenRect().y + listRect->screenRect().w;
        std::vector<float> offsets;
        for (float t : Tops(list)) offsets.push_back(top - t);
        EXPECT_EQ(offsets, c.offsets);
    }
}

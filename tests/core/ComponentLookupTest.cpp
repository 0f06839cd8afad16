#include <gtest/gtest.h>

#include <vector>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace hexmoor::platform;

namespace {

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
struct Unused : Component {};
// Not a component: found through the classes that also implement it, at a subobject offset that
// differs per class (after Component in one, before it in the other).
struct Handler {
    virtual ~Handler() = default;
    int handled = 0;
};
struct HandlerAfter : Component, Handler {};
struct HandlerBefore : Handler, Component {};

using LookupTest = hexmoor::test::FreshEngineTest;

// Every lookup must give what dynamic_cast over the components in order gives, the first time a
// class meets a type and every time after, whatever object the class sits on.
TEST_F(LookupTest, LookupsByBaseDerivedAndInterfaceMatchACastInOrder) {
    GameObject* a = GameObject::Create("a");
    auto* derived = a->AddComponent<Derived>();
    auto* base = a->AddComponent<Base>();
    auto* after = a->AddComponent<HandlerAfter>();
    auto* other = a->AddComponent<Other>();
    auto* before = a->AddComponent<HandlerBefore>();
    other->SetEnabled(false);  // disabled components are found as any other
    GameObject* b = GameObject::Create("b");
    auto* before2 = b->AddComponent<HandlerBefore>();
    auto* base2 = b->AddComponent<Base>();
    auto* derived2 = b->AddComponent<Derived>();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Base>(), derived);
        EXPECT_EQ(a->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Other>(), other);
        EXPECT_EQ(a->GetComponent<Unused>(), nullptr);
        EXPECT_EQ(a->GetComponent<const HandlerBefore>(), before);
        EXPECT_EQ(a->GetComponents<Component>().size(), 5u);
        EXPECT_EQ(a->GetComponents<Handler>(),
                  (std::vector<Handler*>{static_cast<Handler*>(after), static_cast<Handler*>(before)}));
        EXPECT_EQ(b->GetComponent<Handler>(), static_cast<Handler*>(before2));
        EXPECT_EQ(b->GetComponents<Base>(), (std::vector<Base*>{base2, derived2}));
        EXPECT_EQ(b->GetComponent<Derived>(), derived2);
        EXPECT_EQ(b->GetComponent<HandlerAfter>(), nullptr);
    }
    // The interface pointer is the real subobject: writes through it land on the component.
    a->GetComponent<Handler>()->handled = 7;
    EXPECT_EQ(after->handled, 7);
    EXPECT_EQ(before->handled, 0);
}

TEST_F(LookupTest, DestroyedComponentsAreNotFound) {
    GameObject* a = GameObject::Create("a");
    auto* derived = a->AddComponent<Derived>();
    auto* base = a->AddComponent<Base>();
    Engine::Get().DestroyImmediate(derived);
    EXPECT_EQ(a->GetComponent<Base>(), base);
    EXPECT_EQ(a->GetComponent<Derived>(), nullptr);
    EXPECT_EQ(Engine::Get().FindObjectOfType<Base>(), base);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Transform.h"

using namespace hexmoor::platform;

namespace {

struct Marker : Component {};

// A destroy request must never reach an object that went before it (with its parent, its object, or
// by an earlier request): the request would read freed memory. The sanitizer run sees such a read.
TEST(DestroyRequestTest, RequestsOutlivedByTheirObjectAreDropped) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child, Marker* marker)> request;
    } cases[] = {
        {"a delayed child goes with its parent", [](GameObject* p, GameObject* c, Marker*) {
             Destroy(c, 1.0f);
             Destroy(p);
         }},
        {"a delayed component goes with its object", [](GameObject*, GameObject* c, Marker* m) {
             Destroy(m, 1.0f);
             Destroy(c);
         }},
        {"a component asked to go twice", [](GameObject*, GameObject*, Marker* m) {
             Destroy(m);
             Destroy(m);
         }},
        {"a delayed component destroyed at once", [](GameObject*, GameObject*, Marker* m) {
             Destroy(m, 1.0f);
             Engine::Get().DestroyImmediate(m);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        HeadlessDriver driver;
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform());
        Marker* marker = child->AddComponent<Marker>();
        c.request(parent, child, marker);
        driver.Frames(120);  // past every delay, with sweeps between
        EXPECT_EQ(Engine::Get().FindObjectOfType<Marker>(), nullptr);
    }
}

}  // namespace

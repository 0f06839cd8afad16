/*
 * Gives physics tests an emptied world, default layer names and a headless frame driver. Colliders
 * built with Make or Hex stay unseen by queries until Sync is called or the driver runs a physics
 * step.
 */
#pragma once
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace hexmoor::platform::testing {

// A fresh engine and physics world; helpers that make collider objects.
class PhysicsTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // The world and the layer names are shared through static access and outlive a single
        // test, so both are cleared before the test body runs.
        PhysicsWorld::Get().Reset();
        LayerMask::ResetLayerNames();
    }

    template <class C>
    C* Make(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go->AddComponent<C>();
    }
    HexPrismCollider* Hex(const std::string& name, const Vector3& position, int layer = 0) {
        return Make<HexPrismCollider>(name, position, layer);
    }
    static void Sync() { PhysicsWorld::Get().SyncTransforms(); }
    static PhysicsWorld& World() { return PhysicsWorld::Get(); }

    HeadlessDriver driver;
};

}  // namespace hexmoor::platform::testing

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "FreshEngineTest.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "screens/UISingletonScreensManager.h"

namespace screenstest {

using namespace hexmoor;
using namespace hexmoor::platform;

// A fresh runtime with an empty manager asset and an empty in-memory preferences store.
class ScreensFixture : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        PlayerPrefs::UseInMemory();
        manager = screens::UISingletonScreensManager::EnsureCreated();
    }

    static GameObject* MakeCanvas(const std::string& name) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Canvas>();
        return go;
    }

    // Number of live children under an object (destruction lands at the end of the frame).
    static int LiveChildren(GameObject* parent) {
        int n = 0;
        for (auto* child : parent->transform()->children())
            if (IsAlive(child->gameObject())) ++n;
        return n;
    }

    screens::UISingletonScreensManager* manager = nullptr;
    HeadlessDriver driver;
};

}  // namespace screenstest

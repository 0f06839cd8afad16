#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::test {

// The base of a headless test: it starts on a fresh engine (no scene objects, no assets, an empty
// log) and leaves a fresh one behind, so nothing a test made outlives it or is destroyed only at
// process exit, after the engine.
class FreshEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Get().Reset();
        platform::Log::Clear();
    }
    void TearDown() override { platform::Engine::Get().Reset(); }
};

template <class Param>
class FreshEngineTestWithParam : public FreshEngineTest, public ::testing::WithParamInterface<Param> {};

}  // namespace hexmoor::test

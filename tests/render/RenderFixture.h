#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace hexmoor::testing {

// A hidden window on SDL's offscreen driver (a real GL context without X) and a fresh engine.
class RenderFixture : public test::FreshEngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        FreshEngineTest::SetUp();
        platform::Renderer::uiDrawList().Clear();
        platform::Window::Options o;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.vsync = false;
        if (!window.Open(o)) {
            // A broken renderer is a failure; only a machine without any GL context skips.
            if (platform::Log::Contains("Renderer:", platform::LogLevel::Error)) FAIL() << "the renderer does not start";
            GTEST_SKIP() << "no GL context on this machine";
        }
    }
    void TearDown() override {
        // A program that does not build draws nothing, which a picture may not show.
        for (const char* failure : {"Renderer: shader", "Renderer: no shader", "Renderer: shaders"})
            EXPECT_FALSE(platform::Log::Contains(failure, platform::LogLevel::Error)) << "a shader program did not build";
        platform::Renderer::uiDrawList().Clear();
        FreshEngineTest::TearDown();
        window.Close();
    }
    platform::Camera* MakeCamera(const platform::Vector3& pos, const platform::Vector3& euler) {
        auto* go = platform::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<platform::Camera>();
        cam->fieldOfView = 50.0f;
        cam->farClipPlane = 100.0f;
        return cam;
    }
    // Steps the engine and draws; returns the frame's pixels.
    platform::PixelImage Render(int frames = 2) {
        platform::HeadlessDriver driver;
        for (int i = 0; i < frames; ++i) {
            driver.Frame();
            window.renderer().RenderFrame(platform::Screen::width, platform::Screen::height);
        }
        return window.renderer().ReadPixels();
    }
    static platform::Vector3 Pixel(const platform::PixelImage& img, float x, float yUp) {
        int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
        int py = std::clamp(img.height - 1 - static_cast<int>(yUp), 0, img.height - 1);
        const uint8_t* p = &img.pixels[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Keeps a picture of a test for a person to look at (HEXMOOR_RENDER_SHOTS=dir).
    static void Keep(const platform::PixelImage& img, const std::string& name) {
        if (const char* dir = std::getenv("HEXMOOR_RENDER_SHOTS")) platform::Renderer::WritePng(img, std::string(dir) + "/" + name + ".png");
    }
    platform::Window window;
};

}  // namespace hexmoor::testing

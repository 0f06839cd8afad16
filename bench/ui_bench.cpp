// Interface and input costs per frame: laying out and listing a screenful of widgets, the pointer
// ray against them, and one touch move through an action map and the event system.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace hexmoor::platform;

namespace {
// `panels` panels of a 4 x 5 grid of buttons with labels: 2 * 20 + 1 graphics per panel.
void BuildScreen(int panels) {
    // Benchmark functions are called again for each argument, and often several times while the
    // library settles on an iteration count. Starting from a reset engine keeps the panels of one
    // call from piling onto those of the next.
    Engine::Get().Reset();
    Log::SetEcho(false, false);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = GameObject::Create("panel");
        panel->transform()->SetParent(root->transform(), false);
        // The offsets depend on p, so the panels overlap without being identical: panel 3 passes
        // {13, 10} and {10, 13}.
        panel->AddComponent<RectTransform>()->Stretch({10.0f + p, 10}, {10, 10.0f + p});
        panel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
        panel->AddComponent<CanvasGroup>();
        for (int i = 0; i < 20; ++i) {
            GameObject* b = GameObject::Create("button");
            b->transform()->SetParent(panel->transform(), false);
            // The anchor is the centre of the button's grid cell. The integer division i / 4 picks
            // the row: button 6 is in column 2 of row 1, which gives (0.625, 0.3).
            b->AddComponent<RectTransform>()->Place({(i % 4 + 0.5f) / 4.0f, (i / 4 + 0.5f) / 5.0f}, {0, 0}, {120, 40});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            GameObject* label = GameObject::Create("label");
            // The label hangs under its button, so each button brings two graphics, its image and
            // its text; the panel's own image is the one extra.
            label->transform()->SetParent(b->transform(), false);
            label->AddComponent<RectTransform>()->Stretch();
            label->AddComponent<Text>()->text = "Button";
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    // The list is requested again on every pass while the screen stays as it was built.
    // DoNotOptimize keeps the compiler from dropping the result as unused.
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Get().BuildDrawList().items.size());
    // This reads the list left by the last pass, after timing has ended.
    state.counters["items"] = static_cast<double>(UiSystem::Get().drawList().items.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(5)->Arg(20);

void BM_PointerRay(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // The pointer sweeps right in steps of 7 at a fixed height, from 0 to 1204 and back to 0,
        // which makes 173 positions. The time is therefore an average over different spots on the
        // screen, not the cost of one lucky hit or miss.
        x = x > 1200 ? 0 : x + 7;
        benchmark::DoNotOptimize(UiSystem::Get().Raycast({x, 300}).isValid());
    }
}
BENCHMARK(BM_PointerRay)->Arg(1)->Arg(5)->Arg(20);

// Several actions share a control: primaryTouch/position feeds both TouchPosition and
// PrimoryPosition, so a single finger move has more than one action to drive. Action names are
// lookup keys, so their spelling has to agree between the actions, the bindings and the FindAction
// call below.
const char* kMap = R"({"name": "Input", "maps": [{"name": "Touch", "actions": [
  {"name": "Touch Input", "type": "PassThrough"}, {"name": "TouchPress", "type": "Button", "expectedControlType": "Button"},
  {"name": "TouchPosition", "type": "PassThrough", "expectedControlType": "Vector2"},
  {"name": "PrimoryContact", "type": "PassThrough", "expectedControlType": "Button", "interactions": "Press"},
  {"name": "PrimoryPosition", "type": "PassThrough", "expectedControlType": "Vector2"},
  {"name": "PrimaryFingerPosition", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true}],
  "bindings": [{"path": "<Touchscreen>/primaryTouch", "action": "Touch Input"}, {"path": "<Mouse>/leftButton", "action": "Touch Input"},
  {"path": "<Touchscreen>/primaryTouch/press", "action": "TouchPress", "interactions": "Press"},
  {"path": "<Mouse>/press", "action": "TouchPress", "interactions": "Press"},
  {"path": "<Touchscreen>/primaryTouch/position", "action": "TouchPosition"}, {"path": "<Mouse>/position", "action": "TouchPosition"},
  {"path": "<Touchscreen>/primaryTouch/press", "action": "PrimoryContact"}, {"path": "<Mouse>/leftButton", "action": "PrimoryContact"},
  {"path": "<Touchscreen>/primaryTouch/position", "action": "PrimoryPosition"}, {"path": "<Mouse>/position", "action": "PrimoryPosition"},
  {"path": "<Touchscreen>/touch0/position", "action": "PrimaryFingerPosition"}]}]})";

// One frame with one finger move: devices, six actions, the event system over five panels.
void BM_TouchMoveFrame(benchmark::State& state) {
    BuildScreen(5);
    auto asset = InputActionAsset::FromJson(kMap, "bench");
    asset->Enable();
    int performed = 0;
    // The result of FindAction is used unchecked, so renaming this action in kMap means renaming
    // it here too.
    asset->FindAction("PrimoryPosition")->performed.Subscribe([&](const InputAction::CallbackContext&) { ++performed; });
    HeadlessDriver driver;
    InputSystem& input = InputSystem::Get();
    // The finger goes down and one frame runs before the loop, which keeps the press out of the
    // timing and makes every timed event a move of a finger already in contact.
    input.FingerDown(1, {100, 100});
    driver.Frame();
    float x = 100;
    for (auto _ : state) {
        // Each pass gives a position different from the last, so no frame repeats the previous
        // one: x climbs by 3 from 100 to 1201, then returns to 100.
        x = x > 1200 ? 100 : x + 3;
        input.FingerMove(1, {x, 300});
        driver.Frame();
    }
    // This is the callback total for the whole run, not a figure per frame; compare it with the
    // iteration count to see that moves reach the action.
    state.counters["performed"] = performed;
}
BENCHMARK(BM_TouchMoveFrame);
}  // namespace

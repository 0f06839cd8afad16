/*
 * Runs the vibration services against a fake plugin bridge and compares the exact text of the
 * plugin calls they make. The fixture installs a RecordingBridge that appends one line per call to
 * the fixture's own vector and counts the handles still held, so order, argument types and leaks
 * can all be checked. VibrationAndroid and VibrateManager keep static state, so the fixture puts
 * both into a known state before each test body. VibrationAndroid's reset must come while the
 * bridge that issued its handles is still installed. The last test stands apart and asks the
 * desktop bridge directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "board/BuildingCellDetection.h"
#include "persistence/PrefsKeys.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/vibration/OnOffVibration.h"
#include "services/vibration/VibrateManager.h"
#include "services/vibration/VibrationAndroid.h"
#include "services/vibration/VibrationIOS.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using services::VibrateManager;
using services::VibrationAndroid;

// Writes down every plugin call as "Method arg arg ..." and can be told to fail one call.
class RecordingBridge : public AndroidBridge {
public:
    std::vector<std::string>* calls;
    std::string failOn;
    // Goes up in Hand and down in Release, so zero means that each handle was given back.
    // Releasing handle 0 changes nothing.
    int* live;  // handles handed out and not yet released

    // The vector and the counter are borrowed. Both belong to the fixture, which takes the bridge
    // out in TearDown, before its own members are destroyed.
    RecordingBridge(std::vector<std::string>* c, int* l) : calls(c), live(l) {}
    Handle FindClass(const std::string& name) override { return Hand("FindClass " + name); }
    Handle CallStaticObject(Handle, const std::string& method) override { return Hand(method); }
    void Call(Handle object, const std::string& method, const std::vector<Value>& args) override {
        std::string line = method;
        for (const Value& v : args) line += " " + Text(v);
        // Recorded before the object check, so a call on handle 0 still leaves its line in the
        // list before it throws.
        Record(line);
        if (object == 0) throw Failure("call on no object");
    }
    bool CallBool(Handle, const std::string& method) override {
        Record(method);
        // Only the vibrator query is answered with true. HasAmplitudeControl, like any other name,
        // gets false, which the query test relies on.
        return method == "HasVibrator";
    }
    void Release(Handle h) override {
        if (h) --*live;
    }

private:
    Handle Hand(const std::string& line) {
        // Record may throw. Running it first means a failed call neither raises the live count nor
        // uses up a handle number. Handles start at 101, so a real one is never mistaken for 0.
        Record(line);
        ++*live;
        return ++next_;
    }
    void Record(const std::string& line) {
        calls->push_back(line);
        // Matches by prefix: "Init" hits "Init object" but not "Instance". The line is already in
        // the list when the failure is thrown, and failOn is emptied first, so only one call fails
        // and a retry gets through.
        if (!failOn.empty() && line.rfind(failOn, 0) == 0) {
            failOn.clear();
            throw Failure("no " + line);
        }
    }
    // The letter in front keeps the integer width visible: 55 passed as 64 bits and 75 as 32 bits
    // read "l55 i75". A value sent with the wrong width would therefore fail the comparison,
    // although the number is the same. A list of three 64-bit values of 20 reads "[ l20 l20 l20
    // ]".
    static std::string Text(const Value& v) {
        if (auto* i = std::get_if<int32_t>(&v)) return "i" + std::to_string(*i);
        if (auto* l = std::get_if<int64_t>(&v)) return "l" + std::to_string(*l);
        if (std::holds_alternative<Handle>(v)) return "object";
        std::string s = "[";
        if (auto* ls = std::get_if<std::vector<int64_t>>(&v))
            for (int64_t x : *ls) s += " l" + std::to_string(x);
        if (auto* is = std::get_if<std::vector<int32_t>>(&v))
            for (int32_t x : *is) s += " i" + std::to_string(x);
        return s + " ]";
    }
    Handle next_ = 100;
};

// The full set-up in call order. The first four lines each hand out a handle: two classes, the
// activity and the plugin. Init takes one handle as its argument, and the two queries come last.
const std::vector<std::string> kSetUp{"FindClass org.libsdl.app.SDLActivity", "getContext",
                                      "FindClass com.orvandel.vibratorlibrary.VibrationManager", "Instance",
                                      "Init object", "HasVibrator", "HasAmplitudeControl"};

class VibrationTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        PlayerPrefs::UseInMemory();
        VibrationAndroid::Reset();  // what earlier runs kept goes back to their own bridge
        auto recording = std::make_unique<RecordingBridge>(&calls, &liveHandles);
        // The raw pointer is taken before the move, because ownership passes to AndroidBridge. It
        // may be used only until TearDown installs nullptr.
        bridge = recording.get();
        AndroidBridge::Install(std::move(recording));
        VibrateManager::SetIsVibrate(false);
    }
    void TearDown() override {
        // Must come before the bridge is replaced, so that the kept handles go back to the bridge
        // that counted them.
        VibrationAndroid::Reset();
        AndroidBridge::Install(nullptr);
        FreshEngineTest::TearDown();
    }
    VibrateManager* StartManager() {
        auto* manager = GameObject::Create("VibrateManager")->AddComponent<VibrateManager>();
        // The manager reads the stored choice when it starts, which takes a frame. Without this
        // step IsVibrate would still show what SetUp left.
        driver.Frame();
        return manager;
    }
    services::OnOffVibration* MakeSwitch() {
        // The two images are assigned after AddComponent, so the object is built inside a
        // construction bracket. Tests read the switch's effect right after this returns, with no
        // frame in between.
        Engine::Get().BeginConstruction();
        auto* go = GameObject::Create("ToggleVibration");
        go->AddComponent<Toggle>();
        auto* sw = go->AddComponent<services::OnOffVibration>();
        sw->onButton = GameObject::Create("On")->AddComponent<Image>();
        sw->offButton = GameObject::Create("Off")->AddComponent<Image>();
        Engine::Get().EndConstruction();
        return sw;
    }
    // Copies the calls from index from to the end. The index must not be larger than calls.size();
    // take it from an earlier size and do not clear the list in between.
    std::vector<std::string> Since(size_t from) const { return {calls.begin() + static_cast<long>(from), calls.end()}; }

    std::vector<std::string> calls;
    int liveHandles = 0;
    RecordingBridge* bridge = nullptr;
    HeadlessDriver driver;
};

TEST_F(VibrationTest, AConfirmedTileBuzzesOnlyWithVibrationOn) {
    PlayerPrefs::SetInt(persistence::PrefsKeys::VIBRATE, 1);
    StartManager();
    EXPECT_TRUE(VibrateManager::IsVibrate());  // the stored choice, applied when the manager starts
    board::BuildingCellDetection::PlayVibrationEvent.Invoke();
    std::vector<std::string> expected = kSetUp;
    expected.push_back("VibrateOneShot l55 i75");
    EXPECT_EQ(calls, expected);  // set up once, before the first vibration
    EXPECT_TRUE(Log::Contains("вибрация", LogLevel::Info));
    // Counted after the first buzz, so any line logged by the second one would show up as a
    // difference.
    const size_t logLines = Log::Entries().size();
    board::BuildingCellDetection::PlayVibrationEvent.Invoke();
    EXPECT_EQ(Since(expected.size()), std::vector<std::string>{"VibrateOneShot l55 i75"});
    EXPECT_EQ(Log::Entries().size(), logLines) << "the first buzz is logged, not every one";
    EXPECT_EQ(liveHandles, 2);  // the class handles are gone; the activity and the plugin are kept

    VibrateManager::SetIsVibrate(false);
    const size_t before = calls.size();
    board::BuildingCellDetection::PlayVibrationEvent.Invoke();
    EXPECT_EQ(calls.size(), before);
}

TEST_F(VibrationTest, PatternsAndQueriesReachThePluginAsItExpects) {
    VibrateManager::SetIsVibrate(true);
    EXPECT_TRUE(VibrationAndroid::HasVibrator());
    EXPECT_FALSE(VibrationAndroid::HasAmplitudeControl());
    const size_t setUp = calls.size();
    // Both queries together leave just the seven set-up lines. The first one triggers the set-up,
    // and the answers come from what was read there, not from new plugin calls.
    EXPECT_EQ(setUp, kSetUp.size());
    VibrateManager::VibratePeek();
    VibrateManager::VibrateNope();
    VibrationAndroid::Cancel();
    EXPECT_EQ(Since(setUp), (std::vector<std::string>{"VibrateOneShot l70 i140",
                                                      "VibratePattern [ l20 l20 l20 ] [ i50 i50 i50 ] i-1",
                                                      "CancelVibration"}));
    EXPECT_FALSE(services::VibrationIOS::HasVibrator());
}

TEST_F(VibrationTest, AFailedSetUpIsPassedOnReleasesItsHandlesAndIsTriedAgain) {
    // Init is the fifth step, so all four handles are out when it throws. A live count of 0
    // afterwards shows that the failed set-up gave back the plugin and the activity as well as the
    // classes.
    bridge->failOn = "Init";
    EXPECT_THROW(VibrationAndroid::Vibrate(55, 75), AndroidBridge::Failure);
    EXPECT_FALSE(VibrationAndroid::mInitialized);
    EXPECT_EQ(liveHandles, 0);
    calls.clear();
    VibrationAndroid::Vibrate(55, 75);
    std::vector<std::string> expected = kSetUp;
    expected.push_back("VibrateOneShot l55 i75");
    EXPECT_EQ(calls, expected);
}

TEST_F(VibrationTest, SwitchStoresTheChoiceAndBuzzesOnlyWhenSwitchedOn) {
    StartManager();
    services::OnOffVibration* sw = MakeSwitch();
    // The fallback of -1 is neither on nor off, so getting 1 means the value was really written
    // and not just assumed.
    EXPECT_EQ(PlayerPrefs::GetInt(persistence::PrefsKeys::VIBRATE, -1), 1);  // a fresh install: on
    EXPECT_TRUE(VibrateManager::IsVibrate());
    EXPECT_TRUE(sw->toggle->isOn());
    EXPECT_TRUE(calls.empty());  // opening the page does not buzz

    sw->toggle->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(persistence::PrefsKeys::VIBRATE, -1), 0);
    EXPECT_FALSE(VibrateManager::IsVibrate());
    EXPECT_EQ(sw->offButton->color.a, 1.0f);
    EXPECT_TRUE(calls.empty());

    sw->toggle->SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(persistence::PrefsKeys::VIBRATE, -1), 1);
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "VibrateOneShot l55 i75");

    // A later page shows the stored choice; the manager of a new run applies it.
    sw->toggle->SetIsOn(false);
    EXPECT_FALSE(MakeSwitch()->toggle->isOn());
    // Makes the flag in memory disagree with the stored 0. The false read after the reset can then
    // only come from the new manager loading the preference.
    VibrateManager::SetIsVibrate(true);
    Engine::Get().Reset();
    StartManager();
    EXPECT_FALSE(VibrateManager::IsVibrate());
}

TEST_F(VibrationTest, PauseAndTheEndOfTheManagerCancel) {
    VibrateManager* manager = StartManager();
    Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(calls.back(), "CancelVibration");
    Engine::Get().SetApplicationPaused(false);
    manager->SetCancelOnPause(false);
    const size_t before = calls.size();
    Engine::Get().SetApplicationPaused(true);
    // With cancelling switched off, neither the resume nor the second pause adds a call.
    EXPECT_EQ(calls.size(), before);
    Engine::Get().SetApplicationPaused(false);
    // A second manager goes away by itself and cancels nothing.
    GameObject::Create("Copy")->AddComponent<VibrateManager>();
    driver.Frames(2);
    EXPECT_EQ(calls.size(), before);
    EXPECT_EQ(FindObjectsOfType<VibrateManager>().size(), 1u);
    Destroy(manager->gameObject());
    driver.Frame();
    EXPECT_EQ(calls.back(), "CancelVibration");
}

TEST(DesktopAndroidBridge, HasNoVibratorAndSaysSoOnce) {
    // There is no fixture here, so the log is emptied by hand before its Info lines are counted.
    Log::Clear();
    DesktopAndroidBridge desktop;
    AndroidBridge::Handle plugin = desktop.CallStaticObject(desktop.FindClass("any"), "Instance");
    EXPECT_NE(plugin, 0u);
    EXPECT_FALSE(desktop.CallBool(plugin, "HasVibrator"));
    // The braces fix the integer types, so the values land in the 64-bit and 32-bit alternatives
    // that the real plugin call uses.
    desktop.Call(plugin, "VibrateOneShot", {int64_t{55}, int32_t{75}});
    EXPECT_EQ(Log::Count(LogLevel::Info), 1u);
    EXPECT_TRUE(Log::Contains("no vibrator", LogLevel::Info));
}

}  // namespace

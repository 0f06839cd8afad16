/*
 * Checks the path of an analytics event from the game's calls to the backend, and the file backend
 * at the end of that path. Most fixture tests start the scene's pair of components, then finish
 * the dependency check by hand, which lets them look at the time before, during and after
 * start-up. Events reach the recording backend only once the check has reported Available; earlier
 * ones are lost. The later tests need no engine: they cover the parsing of designer parameters and
 * the JSON lines file with its rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "FreshEngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/CrashHandler.h"
#include "platform/ui/Button.h"
#include "services/analytics/AnalitycsEvent.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEventer.h"
#include "services/analytics/Analytics_OnClickSendEvent.h"
#include "services/analytics/CrashReporting.h"
#include "services/analytics/EventOnAwake.h"
#include "services/analytics/JsonLinesAnalyticsBackend.h"
#include "services/analytics/RecordingAnalyticsBackend.h"
#include "services/ServicesDataDir.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using namespace hexmoor::services;

class AnalyticsTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        PlayerPrefs::UseInMemory();
        auto owned = std::make_unique<RecordingAnalyticsBackend>();
        // Analytics owns the backend from the next line on; this pointer is a view of it, valid
        // until another backend is installed.
        backend = owned.get();
        Analytics::InstallBackend(std::move(owned));
    }
    void TearDown() override {
        FreshEngineTest::TearDown();
        Analytics::InstallBackend(nullptr);
        // Signal handlers belong to the whole process, so one left in place would reach into the
        // tests that follow.
        CrashHandler::Uninstall();
    }
    // The start scene's pair: analytics and crash reporting on one persistent object, started.
    Analytics* Start(bool debug = false) {
        // The single frame at the end starts both components. The dependency check is then still
        // pending, and the test decides its outcome through CompleteCheck.
        GameObject* go = GameObject::Create("Analytics");
        auto* analytics = go->AddComponent<Analytics>();
        // Set before the frame, so that the component already has its value when it starts.
        analytics->debug = debug;
        crash = go->AddComponent<CrashReporting>();
        driver.Frame();
        return analytics;
    }

    hexmoor::test::ServicesDataDir dataDir{"analytics"};
    RecordingAnalyticsBackend* backend = nullptr;
    CrashReporting* crash = nullptr;
    HeadlessDriver driver;
};

TEST_F(AnalyticsTest, EventsBeforeTheCheckAreDroppedAndTheServiceStartsOnItsOwnThread) {
    Analytics* analytics = Start();
    ASSERT_TRUE(backend->CheckPending());
    // Sent in the gap between the start and the end of the check, where there is an instance but
    // no ready service.
    AnalyticsEventer::AddLog("Mission_1");
    EXPECT_TRUE(backend->Events().empty());

    backend->CompleteCheck(DependencyStatus::Available);
    // Nothing waits between CompleteCheck and these reads, so CompleteCheck has to return only
    // after the service thread has finished its set-up. Otherwise the checks would race with that
    // thread.
    EXPECT_TRUE(analytics->serviceInitialized);
    EXPECT_NE(backend->initThread, std::this_thread::get_id());
    EXPECT_EQ(backend->collection, true);
    ASSERT_EQ(backend->userProperties.size(), 1u);
    EXPECT_EQ(backend->userProperties[0].first, "sign_up_method");
    EXPECT_EQ(backend->userProperties[0].second, "LinuxPlayer");
    // 1800 seconds is a session timeout of 30 minutes.
    EXPECT_EQ(backend->sessionTimeoutSeconds, 1800);
    // Crash reporting followed the ready notification, and its test error is only a log line.
    EXPECT_TRUE(crash->isInit);
    EXPECT_TRUE(Log::Contains(CrashReporting::TEST_ERROR, LogLevel::Info));

    AnalyticsEventer::AddLog("free", {{"deck", "30"}});
    ASSERT_EQ(backend->Events().size(), 1u);
    EXPECT_EQ(backend->Events()[0].name, "free");
    // The value stays text: "30" arrives as a string and is not turned into a number.
    EXPECT_EQ(backend->Events()[0].parameters, (std::vector<AnalyticsParameter>{{"deck", std::string("30")}}));
    // The dropped event is not sent late.
    EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"free"});
}

// A long game sends events all along: the list the state dump shows keeps only the latest.
TEST_F(AnalyticsTest, TheSentListKeepsTheLatestEventsOnly) {
    Start();
    backend->CompleteCheck(DependencyStatus::Available);
    // Six more than the list holds: event_0 to event_5 are pushed out at the front, which leaves
    // event_6 as the oldest.
    const size_t sent = Analytics::SENT_KEPT + 6;
    for (size_t i = 0; i < sent; ++i) AnalyticsEventer::AddLog("event_" + std::to_string(i));
    const auto& names = Analytics::SentEvents();
    ASSERT_EQ(names.size(), Analytics::SENT_KEPT);
    EXPECT_EQ(names.front(), "event_6");
    EXPECT_EQ(names.back(), "event_" + std::to_string(sent - 1));
    EXPECT_EQ(backend->Events().size(), sent) << "the service itself gets every event";
}

TEST_F(AnalyticsTest, AFailedCheckLeavesAnalyticsOffAndSaysWhy) {
    Analytics* analytics = Start();
    backend->CompleteCheck(DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(analytics->serviceInitialized);
    EXPECT_EQ(analytics->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(Log::Contains("Could not resolve all analytics dependencies: UnavailableMissing", LogLevel::Error));
    EXPECT_FALSE(crash->isInit);
    // A failed check is final for this run: the event is dropped, as it is before the check.
    AnalyticsEventer::AddLog("free");
    EXPECT_TRUE(backend->Events().empty());
}

TEST_F(AnalyticsTest, WithoutAnInstanceOrAServiceNothingIsSent) {
    AnalyticsEventer::AddLog("free");  // no instance
    Analytics::InstallBackend(nullptr);
    // Installing nullptr above gave up the recorder, so the fixture's pointer is cleared too and
    // cannot be used by mistake.
    backend = nullptr;
    Analytics* analytics = Start();
    EXPECT_FALSE(analytics->serviceInitialized);
    // With no backend the component can still be created and called; AddLog reports the lost event
    // by returning false.
    EXPECT_FALSE(analytics->AddLog(AnalitycsEvent("free")));
}

TEST_F(AnalyticsTest, DebugDecidesTheLogLinesAndTheRepeatedTestErrors) {
    Start(false);
    backend->CompleteCheck(DependencyStatus::Available);
    // Start-up writes the crash test error even without debug, so the log is emptied before
    // silence is expected.
    Log::Clear();
    AnalyticsEventer::AddLog("free", {{"a", "b"}});
    // Long enough for two of the repeated errors, at 60 and 120 seconds, if debug were on.
    driver.Seconds(130.0);
    EXPECT_TRUE(Log::Entries().empty());

    // Removes the first pair of components before a second one is started. The recorder stays
    // installed and is given a second check to complete.
    Engine::Get().Reset();
    Log::Clear();
    Start(true);
    backend->CompleteCheck(DependencyStatus::Available);
    EXPECT_TRUE(Log::Contains("Enabling data collection.", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Set user properties.", LogLevel::Info));
    AnalyticsEventer::AddLog("free", {{"a", "b"}});
    EXPECT_TRUE(Log::Contains("Logging a free event.", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("EventName = <color=white>free</color>\nName = <color=cyan>a</color>    ,    Value = "
                              "<color=yellow>b</color>",
                              LogLevel::Info));
    auto testErrors = [] {
        // A single local copy supplies both iterators below; two separate calls to Entries could
        // give iterators into different vectors.
        const std::vector<LogEntry> entries = Log::Entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const LogEntry& e) { return e.message == CrashReporting::TEST_ERROR; });
    };
    // This first one comes from start-up, not from the repetition.
    EXPECT_EQ(testErrors(), 1);
    // 125 seconds pass the marks at 60 and 120 but not the one at 180, so the count goes from 1 to
    // 3.
    driver.Seconds(125.0);  // two more, one a minute
    EXPECT_EQ(testErrors(), 3);
}

TEST_F(AnalyticsTest, AOneShotEventIsSentOncePerInstallation) {
    Start();
    auto create = [] {
        // AddComponent comes before the fields are filled in, so a wake-up at that point cannot
        // know this event. That is why LogEvent is called by hand below.
        auto* once = GameObject::Create("Once")->AddComponent<EventOnAwake>();
        once->prefixKey = "Once_";
        once->eventName = "first_open";
        once->LogEvent();  // as Awake does with its designer values
    };
    // Before the service is ready the event is dropped and the key stays absent: the next try counts.
    create();
    // The key is prefixKey followed by eventName. It may be written only after the event was
    // accepted, or an early start would use up the one chance to send it.
    EXPECT_FALSE(PlayerPrefs::HasKey("Once_first_open"));
    backend->CompleteCheck(DependencyStatus::Available);
    create();
    // The second object finds the key stored by the first and sends nothing.
    create();
    EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"first_open"});
    EXPECT_EQ(PlayerPrefs::GetInt("Once_first_open"), 1);
}

TEST_F(AnalyticsTest, AButtonSendsItsEventWithItsTextParameters) {
    Start();
    backend->CompleteCheck(DependencyStatus::Available);
    GameObject* go = GameObject::Create("SettingsButton");
    auto* button = go->AddComponent<Button>();
    auto* sender = go->AddComponent<Analytics_OnClickSendEvent>();
    sender->eventName = "settings_open";
    sender->parameters = {{"from", "MainMenu"}};
    // No frame runs between AddComponent and this click, so the sender must already be listening
    // to the button. Its name and parameters were set after it was added, so they have to be read
    // at the click.
    button->onClick.Invoke();
    ASSERT_EQ(backend->Events().size(), 1u);
    EXPECT_EQ(backend->Events()[0].parameters, (std::vector<AnalyticsParameter>{{"from", std::string("MainMenu")}}));
}

TEST(AnalitycsEventTest, DesignerParametersAreReadByTheirType) {
    Log::Clear();
    // The declared type decides, not the look of the text: "42" becomes an integer as Long but
    // stays text as String. "4x" and the empty text are not numbers, so those two parameters are
    // left out and each one logs an error.
    const AnalitycsEvent event("score", std::vector<AnalitycsParameter>{{ParameterValueType::Long, "tiles", "42"},
                                                                       {ParameterValueType::Double, "ratio", "2.5"},
                                                                       {ParameterValueType::String, "name", "42"},
                                                                       {ParameterValueType::Long, "bad", "4x"},
                                                                       {ParameterValueType::Double, "empty", ""}});
    EXPECT_EQ(event.GetParameters(), (std::vector<AnalyticsParameter>{
                                         {"tiles", int64_t{42}}, {"ratio", 2.5}, {"name", std::string("42")}}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);

    // Empty optionals are skipped instead of becoming blank parameters: three entries go in and
    // one comes out.
    const AnalitycsEvent service("x", std::vector<std::optional<AnalyticsParameter>>{
                                          std::nullopt, AnalyticsParameter{"a", int64_t{1}}, std::nullopt});
    EXPECT_EQ(service.GetParameters().size(), 1u);
}

// Reads a file with one JSON value per line. A line that is cut off or empty makes parse throw and
// so fails the test, while a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonLinesAnalyticsBackendTest, AppendsOneLinePerCallAndRotatesAtTheLimit) {
    hexmoor::test::ServicesDataDir dir("analytics-file");
    const std::string folder = dir.path() + "/analytics";
    // The small limit of 600 bytes lets a few events bring on a rotation.
    JsonLinesAnalyticsBackend sink(folder, 600);
    // Starts as a failure, so the check passes only if the callback really ran.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::thread::id checkedOn;
    sink.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        checkedOn = std::this_thread::get_id();
    });
    // The callback writes `status` and `checkedOn` from another thread. Both may be read only
    // after this wait.
    sink.WaitForCheck();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(checkedOn, std::this_thread::get_id());

    sink.LogEvent("early", {});  // collection not yet on: nothing written
    sink.SetAnalyticsCollectionEnabled(true);
    sink.SetUserProperty("sign_up_method", "LinuxPlayer");
    sink.SetSessionTimeoutSeconds(1800);
    sink.LogEvent("Mission_3", {});
    // The quotation marks inside the name must be escaped in the file, or the line would not parse
    // back to the same text.
    sink.LogEvent("score", {{"tiles", int64_t{42}}, {"name", std::string("a \"b\"")}});
    auto lines = Lines(sink.FilePath());
    // Three settings and two events make five lines, in the order of the calls; "early" is not
    // among them.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["collection"], true);
    EXPECT_EQ(lines[1]["userProperty"]["value"], "LinuxPlayer");
    EXPECT_EQ(lines[2]["sessionTimeoutSeconds"], 1800);
    EXPECT_EQ(lines[3]["event"], "Mission_3");
    EXPECT_EQ(lines[4]["parameters"]["tiles"], 42);
    EXPECT_EQ(lines[4]["parameters"]["name"], "a \"b\"");

    // Twenty more events take the file past its limit. Neither file may exceed 600 bytes, so the
    // switch has to come before the line that would not fit, not after it.
    for (int i = 0; i < 20; ++i) sink.LogEvent("free", {});
    EXPECT_LE(std::filesystem::file_size(sink.FilePath()), 600u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + JsonLinesAnalyticsBackend::ROTATED_NAME));
    EXPECT_LE(std::filesystem::file_size(folder + "/" + JsonLinesAnalyticsBackend::ROTATED_NAME), 600u);
    // One rotated file is kept; older ones do not pile up under further numbers.
    EXPECT_FALSE(std::filesystem::exists(folder + "/events.2.jsonl"));
}

TEST(JsonLinesAnalyticsBackendTest, AnUnwritableDirectoryFailsTheCheck) {
    hexmoor::test::ServicesDataDir dir("analytics-blocked");
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // sink is made. A plain file under the folder's name keeps the folder from being created.
    std::ofstream(dir.path() + "/analytics") << "a file where the folder should be";
    JsonLinesAnalyticsBackend sink(dir.path() + "/analytics");
    // Starts as a success, so a callback that never came would fail the test.
    DependencyStatus status = DependencyStatus::Available;
    sink.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    sink.WaitForCheck();
    EXPECT_NE(status, DependencyStatus::Available);
}

}  // namespace

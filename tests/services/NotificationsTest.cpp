/*
 * Follows the reminder that calls the player back to the game, from scheduling through saving to
 * showing or expiring. A test stands for several runs of the game: NewRun rebuilds the engine, the
 * manager and the controller over the same data directory, and StartMenu starts the label that
 * schedules the reminder. Time comes from the fixture's `now`, which the tests move by hours or
 * days between runs. Frames move only the engine's own time, so the two clocks have to be advanced
 * separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FreshEngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ServicesDataDir.h"
#include "services/notifications/NotificationController.h"
#include "services/notifications/NotificationGame.h"
#include "services/notifications/NotificationToast.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using namespace hexmoor::services;
using namespace std::chrono_literals;
using Clock = GameNotification::Clock;

class NotificationsTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        Localization::Reset();
        Localization::SetTable("en", {{"OfflineText", "Your landscape is waiting!"}});
        // A fixed moment in place of the system clock, so delivery times can be compared exactly.
        now = Clock::time_point(std::chrono::seconds(1'800'000'000));
    }
    void TearDown() override {
        FreshEngineTest::TearDown();
        // The manager's clock reads a member of this fixture, so the manager must not stay
        // installed after the test.
        NotificationController::InstallManager(nullptr);
        Localization::Reset();
    }

    // A new run of the game: a fresh engine and a manager reading the data directory again.
    LocalNotificationManager& NewRun(bool debug = false) {
        // The old controller goes before its manager is replaced.
        Engine::Get().Reset();
        auto owned = std::make_unique<LocalNotificationManager>(dir.path());
        owned->clock = [this] { return now; };
        // Moving the pointer does not move the manager itself, so this reference stays good after
        // the next line. It ends when another manager is installed, so a test must not use it
        // after a further NewRun.
        LocalNotificationManager& manager = *owned;
        NotificationController::InstallManager(std::move(owned));
        GameObject* go = GameObject::Create("NotificationController");
        go->SetActive(false);  // set up before it wakes
        auto* controller = go->AddComponent<NotificationController>();
        controller->debug = debug;
        go->SetActive(true);
        return manager;
    }
    // The menu's reminder label starting.
    void StartMenu() {
        // Each call adds one more label and leaves the earlier ones in the scene; the frame at the
        // end lets the new one start.
        GameObject* label = GameObject::Create("NotificationGame");
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>();
        label->AddComponent<LocalizedText>();
        label->AddComponent<NotificationGame>();
        driver.Frame();
    }

    hexmoor::test::ServicesDataDir dir{"notifications"};
    Clock::time_point now;
    HeadlessDriver driver;
};

TEST_F(NotificationsTest, EachMenuStartMovesTheOneReminderTo24HoursAhead) {
    LocalNotificationManager& manager = NewRun(true);
    ASSERT_NE(NotificationController::Instance, nullptr);
    EXPECT_EQ(NotificationController::Instance->channelId, "org.hexmoor.game_notification_channel");
    StartMenu();
    now += 40min;
    StartMenu();
    // Two menu starts leave a single entry, because both use the same id and the second cancels
    // the first before scheduling again.
    ASSERT_EQ(manager.PendingNotifications().size(), 1u);
    const GameNotification& pending = manager.PendingNotifications()[0];
    EXPECT_EQ(pending.id, 1000001);
    EXPECT_EQ(pending.title, "Hexmoor");
    EXPECT_EQ(pending.body, "Your landscape is waiting!");
    EXPECT_EQ(pending.smallIcon, "icon_small");
    EXPECT_EQ(pending.largeIcon, "icon_large");
    EXPECT_EQ(pending.data, "null");
    // Counted from the second start: `now` already includes the 40 minutes.
    EXPECT_EQ(pending.deliveryTime, now + 24h);
    EXPECT_TRUE(pending.reschedule);
    EXPECT_TRUE(Log::Contains("CancelNotification! ID = 1000001", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("|channel: org.hexmoor.game_notification_channel", LogLevel::Info));

    // The next run reads it back from the data directory.
    now += 1h;
    LocalNotificationManager& again = NewRun();
    ASSERT_EQ(again.PendingNotifications().size(), 1u);
    // `now` has moved on by an hour, so that hour is taken off again. The file keeps the moment of
    // delivery itself, and a new run alone does not shift it; a menu start does.
    EXPECT_EQ(again.PendingNotifications()[0].deliveryTime, now - 1h + 24h);
}

TEST_F(NotificationsTest, AReminderDueWhileClosedShowsAsAToastAtTheNextStart) {
    NewRun();
    StartMenu();
    // The reminder was due after 24 hours, so it came due an hour before this next run.
    now += 25h;
    LocalNotificationManager& manager = NewRun();
    // The manager sorts out overdue reminders while the run is being set up, before the first
    // frame.
    ASSERT_EQ(manager.ShownNotifications().size(), 1u);
    GameObject* toastObject = GameObject::Create("Toast");
    GameObject* panel = GameObject::Create("Panel");
    auto* toast = toastObject->AddComponent<NotificationToast>();
    toast->panel = panel;
    toast->body = panel->AddComponent<Text>();
    driver.Frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(toast->body->text, "Your landscape is waiting!");
    // The menu moved the reminder on: a new one is pending, the old one is not.
    StartMenu();
    ASSERT_EQ(manager.PendingNotifications().size(), 1u);
    EXPECT_EQ(manager.PendingNotifications()[0].deliveryTime, now + 24h);
    // Half a second past the display time. Hiding the panel also has to dismiss the notification,
    // or it would stay in the shown list.
    driver.Seconds(toast->showSeconds + 0.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(manager.ShownNotifications().empty());
}

TEST_F(NotificationsTest, ANotificationArrivingWhileRunningIsDismissedAtOnce) {
    LocalNotificationManager& manager = NewRun(true);
    NotificationController::Instance->MakeTestNotification();  // due in 12 s
    ASSERT_EQ(manager.PendingNotifications().size(), 1u);
    EXPECT_EQ(manager.PendingNotifications()[0].body, "Получи мегаплюху!");
    // One second past the due time on the manager's clock; a single frame is then enough to
    // deliver the notification.
    now += 13s;
    driver.Frame();
    EXPECT_TRUE(manager.PendingNotifications().empty());
    // Gone from both lists: the player is already in the game, so nothing is left to show.
    EXPECT_TRUE(manager.ShownNotifications().empty());
    EXPECT_TRUE(Log::Contains("Notification Recieve!", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Title: Hexmoor", LogLevel::Info));
}

TEST_F(NotificationsTest, ALongOverdueReminderExpiresAndABadFileIsSetAside) {
    NewRun();
    StartMenu();
    // Nine days after scheduling, the reminder is eight days overdue. It is dropped with a log
    // line, whereas the one an hour late was still shown.
    now += 24h * 9;
    LocalNotificationManager& manager = NewRun(true);
    EXPECT_TRUE(manager.ShownNotifications().empty());
    EXPECT_TRUE(Log::Contains("Notification Expired! Id: 1000001", LogLevel::Info));

    // Replaces the saved file with JSON that breaks off in the middle. The temporary stream closes
    // at once, so the next run reads exactly this text.
    std::ofstream(manager.FilePath()) << "{\"pending\": [{\"id\": \"x\"";
    LocalNotificationManager& fresh = NewRun();
    EXPECT_TRUE(fresh.PendingNotifications().empty());
    // The unreadable file is kept under another name, which frees the real name for a new one. The
    // manager starts empty and can schedule again, as the last check shows.
    EXPECT_TRUE(std::filesystem::exists(fresh.FilePath() + ".corrupt"));
    EXPECT_TRUE(Log::Contains("notifications.json is unreadable", LogLevel::Error));
    StartMenu();
    EXPECT_EQ(fresh.PendingNotifications().size(), 1u);
}

TEST_F(NotificationsTest, WithoutAControllerNothingIsScheduled) {
    // NewRun was not called, so the label finds no controller. It has to start without one and
    // must not create the file.
    StartMenu();
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/notifications.json"));
}

}  // namespace

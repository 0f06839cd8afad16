/*
 * Checks that vectors, rotations and lists of vectors are stored as JSON texts and read back with
 * the same bits. The values are ordinary text entries of PlayerPrefs, so the tests can look at the
 * stored text, or plant a broken one, through PlayerPrefs and read it through CompoundPrefs. Each
 * test works on a store in memory that the fixture sets up after the engine.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace hexmoor::platform;

namespace {

class CompoundPrefsTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        PlayerPrefs::UseInMemory();
    }
};

// Compares the bytes because == takes 0.0 and -0.0 for equal and would hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(CompoundPrefsTest, TextsAreCompactJsonWithMembersInOrder) {
    EXPECT_EQ(CompoundPrefs::ToJson(Vector3(1.5f, 0, -2)), R"({"x":1.5,"y":0.0,"z":-2.0})");
    EXPECT_EQ(CompoundPrefs::ToJson(kIdentityRotation), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
    // 0.1f is written with the fewest digits that give the same float back, not as 0.10000000149;
    // whole numbers keep their ".0".
    EXPECT_EQ(CompoundPrefs::ToJson(std::vector<Vector3>{{1, 2, 3}, {0.1f, 0, 0}}),
              R"({"list":[{"x":1.0,"y":2.0,"z":3.0},{"x":0.1,"y":0.0,"z":0.0}]})");
    // An empty list keeps its wrapping object, so it differs from an absent key.
    EXPECT_EQ(CompoundPrefs::ToJson(std::vector<Vector3>{}), R"({"list":[]})");

    CompoundPrefs::SetVector3("12 Position", {1.5f, 0, -2});
    EXPECT_EQ(PlayerPrefs::GetString("12 Position"), R"({"x":1.5,"y":0.0,"z":-2.0})");
}

TEST_F(CompoundPrefsTest, ValuesReadBackBitForBit) {
    // Values that a careless number format would change: 1/3 has no finite decimal form, -0.0 can
    // lose its sign, and FLT_MAX and the smallest denormal lie at the ends of the range.
    const float awkward[] = {1.5f, 0.0f, -2.0f, 0.1f, 1.0f / 3.0f, -0.0f, 1e-30f, FLT_MAX, -FLT_MAX,
                             std::numeric_limits<float>::denorm_min(), 123456.789f, 8.660254f, -4.33f};
    std::vector<Vector3> list;
    for (float a : awkward) {
        // Negating gives each value its other sign too, and halving keeps FLT_MAX finite.
        Vector3 v(a, -a, a * 0.5f);
        CompoundPrefs::SetVector3("v", v);
        Vector3 back = CompoundPrefs::GetVector3("v");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(back[i], v[i])) << a << " component " << i;
        Quaternion q(a, a / 7, -a, 0.25f);  // w, x, y, z
        CompoundPrefs::SetQuaternion("q", q);
        Quaternion qb = CompoundPrefs::GetQuaternion("q");
        EXPECT_TRUE(SameBits(qb.w, q.w) && SameBits(qb.x, q.x) && SameBits(qb.y, q.y) && SameBits(qb.z, q.z)) << a;
        list.push_back(v);
    }
    CompoundPrefs::SetVector3List("3 Car WayPoints", list);
    auto back = CompoundPrefs::GetVector3List("3 Car WayPoints");
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(SameBits(back[i][c], list[i][c])) << i;
}

TEST_F(CompoundPrefsTest, AbsentKeysReadAsTheDefaults) {
    EXPECT_EQ(CompoundPrefs::GetVector3("1 Position"), Vector3(0, 0, 0));
    // The default is the identity rotation, with w at 1; four zeros would be no rotation at all.
    Quaternion q = CompoundPrefs::GetQuaternion("1 HexPrefabRotation");
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_TRUE(CompoundPrefs::GetVector3List("1 Boat WayPoints").empty());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());  // reading creates nothing
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(CompoundPrefsTest, TextsThatAreNotSuchValuesReadAsDefaultsWithAWarning) {
    // Each text is wrong for the three types alike: no JSON, a missing member, a number in quotes,
    // an array at the top, or a missing closing brace.
    const char* bad[] = {"", "not json", R"({"x":1,"y":2})", R"({"x":"1","y":2,"z":3})", R"([1,2,3])",
                         R"({"list":[{"x":1,"y":2}]})", R"({"x":1,"y":2,"z":3)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A warning left from the previous text would satisfy the check below.
        Log::Clear();
        PlayerPrefs::SetString("k", text);
        EXPECT_EQ(CompoundPrefs::GetVector3("k"), Vector3(0, 0, 0));
        EXPECT_EQ(CompoundPrefs::GetQuaternion("k").w, 1.0f);
        EXPECT_TRUE(CompoundPrefs::GetVector3List("k").empty());
        EXPECT_TRUE(Log::Contains("key 'k' does not hold", LogLevel::Warning));
    }
}

}  // namespace

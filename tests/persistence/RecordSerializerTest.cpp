/*
 * Checks the record format in both directions: a value becomes one header line plus a JSON
 * payload, and reading verifies the header, length and checksum before the JSON is turned back
 * into a value. Damage is tried at both levels, through Decode for the raw bytes and through
 * Deserialize for the typed value.
 */
#include <gtest/gtest.h>

#include "platform/files/RecordSerializer.h"

using hexmoor::platform::RecordSerializer;

namespace {

struct Point {
    int x = 0;
    std::string label;
    // ordered_json keeps insertion order, so x is written before label; a plain json object would
    // sort the names and put label first, breaking the exact payload text expected below.
    friend void to_json(nlohmann::ordered_json& j, const Point& p) { j = {{"x", p.x}, {"label", p.label}}; }
    friend void from_json(const nlohmann::json& j, Point& p) {
        // at() throws on a missing name and get() on a wrong type, so {"x":"one"} fails here and
        // Deserialize has to report it as a refusal.
        p.x = j.at("x").get<int>();
        p.label = j.at("label").get<std::string>();
    }
};

TEST(RecordSerializer, HeaderLineThenPayloadWithZlibCrc) {
    EXPECT_EQ(RecordSerializer::Crc32("123456789"), 0xCBF43926u);  // the standard CRC-32 check value
    const std::string bytes = RecordSerializer::Serialize(Point{3, "Пуск"}, "Point", 2);
    // The header counts bytes, not letters: the four Cyrillic letters take two bytes each in
    // UTF-8, so this payload has size 26.
    const std::string payload = R"({"x":3,"label":"Пуск"})";
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", RecordSerializer::Crc32(payload));
    EXPECT_EQ(bytes, "HEXMOOR-RECORD/1 Point 2 " + std::to_string(payload.size()) + " " + crc + "\n" + payload);

    Point back;
    std::string error;
    int version = 0;
    ASSERT_TRUE(RecordSerializer::Deserialize(bytes, "Point", 2, back, error, &version)) << error;
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.label, "Пуск");
    EXPECT_EQ(version, 2);
    EXPECT_TRUE(RecordSerializer::Deserialize(bytes, "Point", 5, back, error));  // older files stay readable
}

TEST(RecordSerializer, EveryDamageIsRefusedWithItsReason) {
    const std::string good = RecordSerializer::Serialize(Point{1, "a"}, "Point", 1);
    // The last two cases go through Encode, so their header and checksum match and only the
    // conversion to Point can refuse them.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"missing field", "HEXMOOR-RECORD/1 Point 1 5\n{\"x\":1}", "malformed header"},
        {"bad crc digits", "HEXMOOR-RECORD/1 Point 1 2 zzzzzzzz\n{}", "malformed header"},
        {"payload of another shape", RecordSerializer::Encode("Point", 1, R"({"x":"one","label":"a"})"), "does not hold"},
        {"payload not JSON", RecordSerializer::Encode("Point", 1, "{"), "does not hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point p;
        std::string error;
        EXPECT_FALSE(RecordSerializer::Deserialize(c.bytes, "Point", 1, p, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A file cut short anywhere is refused.
    for (size_t n = 1; n < good.size(); ++n) {
        auto d = RecordSerializer::Decode(good.substr(0, n), "Point", 1);
        EXPECT_FALSE(d.ok) << n;
        EXPECT_FALSE(d.error.empty()) << n;
    }
    // Every single flipped bit of the payload is caught.
    const size_t payloadStart = good.find('\n') + 1;
    // The length stays the same after a flip, so the checksum has to notice it.
    for (size_t i = payloadStart; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = good;
            bytes[i] = static_cast<char>(bytes[i] ^ (1 << bit));
            EXPECT_FALSE(RecordSerializer::Decode(bytes, "Point", 1).ok) << i << ":" << bit;
        }
}

}  // namespace

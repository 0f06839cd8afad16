#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hexmoor::platform {

// Writes a record as bytes and reads it back, refusing anything damaged instead of reading garbage.
//
// The bytes are one header line followed by the payload, the record's compact JSON:
//
//     HEXMOOR-RECORD/1 <kind> <version> <length> <crc32>\n<payload>
//
//   HEXMOOR-RECORD/1  magic and framing version; anything else is not one of our records
//   kind              the record type's name (no blanks), so one kind is never read as another
//   version           the record's schema version (decimal); a reader accepts versions up to its own,
//                     and a newer file is refused rather than half understood
//   length            payload size in bytes (decimal); fewer bytes means the file was truncated,
//                     more means something was appended
//   crc32             CRC-32 (IEEE, as zlib's crc32) of the payload, 8 lower-case hex digits
//
// The payload stays readable JSON so a player or developer can inspect a save with any text viewer.
// Records convert through nlohmann::json's to_json/from_json found by argument-dependent lookup.
class RecordSerializer {
public:
    struct Decoded {
        bool ok = false;
        int version = 0;
        std::string payload;
        std::string error;  // why the bytes were refused
    };

    static std::string Encode(std::string_view kind, int version, std::string_view payload);
    static Decoded Decode(std::string_view bytes, std::string_view kind, int maxVersion);
    static uint32_t Crc32(std::string_view data);

    template <class T>
    static std::string Serialize(const T& record, std::string_view kind, int version) {
        nlohmann::ordered_json j = record;
        return Encode(kind, version, j.dump());
    }

    // False (with the reason) when the bytes are damaged or do not hold a record of type T.
    template <class T>
    static bool Deserialize(std::string_view bytes, std::string_view kind, int maxVersion, T& record,
                            std::string& error, int* version = nullptr) {
        Decoded d = Decode(bytes, kind, maxVersion);
        if (!d.ok) {
            error = d.error;
            return false;
        }
        try {
            auto j = nlohmann::json::parse(d.payload);
            record = j.get<T>();
        } catch (const std::exception& e) {
            error = std::string("payload does not hold a ") + std::string(kind) + ": " + e.what();
            return false;
        }
        if (version) *version = d.version;
        return true;
    }
};

}  // namespace hexmoor::platform

#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "persistence/GameSaveLoadData.h"
#include "persistence/SaveLoadSystem.h"
#include "platform/core/Log.h"
#include "platform/files/RecordSerializer.h"

namespace hexmoor::fuzz {

int FuzzSaveFileReader(const uint8_t* data, size_t size) {
    using persistence::SaveLoadSystem;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string file(bytes);
    // Whole files rarely pass the checksum: an odd first byte wraps the rest as a well-formed record's payload.
    if (!bytes.empty() && (data[0] & 1))
        file = platform::RecordSerializer::Encode(SaveLoadSystem::RECORD_KIND, SaveLoadSystem::RECORD_VERSION,
                                                  bytes.substr(1));
    persistence::GameSaveLoadData record;
    std::string error;
    if (platform::RecordSerializer::Deserialize(file, SaveLoadSystem::RECORD_KIND, SaveLoadSystem::RECORD_VERSION,
                                                record, error)) {
        // What was read can be written again.
        (void)platform::RecordSerializer::Serialize(record, SaveLoadSystem::RECORD_KIND, SaveLoadSystem::RECORD_VERSION);
    }
    platform::Log::Clear();
    return 0;
}

}  // namespace hexmoor::fuzz

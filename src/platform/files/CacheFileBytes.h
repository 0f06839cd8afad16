#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hexmoor::platform {

// The byte-level pieces of the cache files: values in the machine's own byte order (a cache file never
// leaves the machine that wrote it) and a 64-bit FNV-1a checksum.
struct CacheFileBytes {
    static constexpr uint64_t kChecksumStart = 14695981039346656037ull;

    static uint64_t Checksum(uint64_t hash, const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        return hash;
    }
    static uint64_t Checksum(uint64_t hash, std::string_view bytes) { return Checksum(hash, bytes.data(), bytes.size()); }

    template <class T>
    static void Put(std::string& out, T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }
    // The caller has checked that `in` holds sizeof(T) bytes at `at`.
    template <class T>
    static T Get(std::string_view in, size_t at) {
        T value;
        std::memcpy(&value, in.data() + at, sizeof(T));
        return value;
    }
};

}  // namespace hexmoor::platform

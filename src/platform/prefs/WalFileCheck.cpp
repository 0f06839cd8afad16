#include "platform/prefs/WalFileCheck.h"

#include <cstdint>

namespace hexmoor::platform {

namespace {
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;

uint32_t BigEndian32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// SQLite's running checksum over 8-byte steps, words in the byte order the magic number names.
struct Checksum {
    bool bigEndian = true;
    uint32_t s0 = 0, s1 = 0;
    void Add(const std::string& b, size_t at, size_t length) {
        for (size_t i = at; i + 8 <= at + length; i += 8) {
            uint32_t x0 = BigEndian32(b, i), x1 = BigEndian32(b, i + 4);
            if (!bigEndian) {
                x0 = __builtin_bswap32(x0);
                x1 = __builtin_bswap32(x1);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
    bool Matches(const std::string& b, size_t at) const { return BigEndian32(b, at) == s0 && BigEndian32(b, at + 4) == s1; }
};
}  // namespace

WalFileCheck::Result WalFileCheck::Check(const std::string& bytes) {
    Result r;
    if (bytes.empty()) return r;  // an emptied log: everything is in the main file
    auto fail = [&](std::string reason) {
        r.damaged = true;
        r.reason = std::move(reason);
        return r;
    };
    if (bytes.size() < kHeaderBytes) return fail("the log is cut short inside its header");
    const uint32_t magic = BigEndian32(bytes, 0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return fail("the log header is damaged");
    Checksum sum;
    sum.bigEndian = magic == 0x377f0683;
    sum.Add(bytes, 0, 24);
    if (!sum.Matches(bytes, 24)) return fail("the log header is damaged");
    const uint32_t pageSize = BigEndian32(bytes, 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return fail("the log header names a page size of " + std::to_string(pageSize));
    const uint32_t salt1 = BigEndian32(bytes, 16), salt2 = BigEndian32(bytes, 20);
    const size_t frameBytes = kFrameHeaderBytes + pageSize;

    size_t at = kHeaderBytes;
    for (; at + frameBytes <= bytes.size(); at += frameBytes) {
        if (BigEndian32(bytes, at + 8) != salt1 || BigEndian32(bytes, at + 12) != salt2) break;  // an older generation
        Checksum next = sum;
        next.Add(bytes, at, 8);
        next.Add(bytes, at + kFrameHeaderBytes, pageSize);
        if (!next.Matches(bytes, at + 16)) {
            // Every later frame of this generation chains on this one and is dropped with it.
            for (size_t later = at; later + frameBytes <= bytes.size(); later += frameBytes)
                if (BigEndian32(bytes, later + 8) == salt1 && BigEndian32(bytes, later + 12) == salt2) ++r.lostFrames;
            return fail("frame " + std::to_string(r.validFrames + 1) + " is damaged");
        }
        sum = next;
        ++r.validFrames;
    }
    // A frame cut short at the end with this generation's salt: a write the log never finished.
    if (at < bytes.size() && at + 16 <= bytes.size() && BigEndian32(bytes, at + 8) == salt1 &&
        BigEndian32(bytes, at + 12) == salt2 && at + frameBytes > bytes.size()) {
        r.lostFrames = 1;
        return fail("the log ends inside frame " + std::to_string(r.validFrames + 1));
    }
    return r;
}

}  // namespace hexmoor::platform

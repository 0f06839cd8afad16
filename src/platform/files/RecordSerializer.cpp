/*
 * Frames a payload with a header line that carries its length and checksum, and takes the frame
 * apart again. Decode checks from the outside in, from the magic through the header fields to the
 * payload's length and checksum, so its error names the first thing that does not fit. The payload
 * is copied out, and ok set, only after the last check.
 */
#include "platform/files/RecordSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace hexmoor::platform {

namespace {
constexpr std::string_view kMagic = "HEXMOOR-RECORD/1";
// Bounds the search for the line end, so a large foreign file is not scanned through. A header
// must fit in this with its newline.
constexpr size_t kMaxHeader = 256;

std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Eight steps of the reflected CRC, low bit first. For i = 128, seven shifts bring c to 1
        // and the eighth leaves 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Splits the header line into blank-separated fields.
std::vector<std::string_view> Fields(std::string_view line) {
    // Two blanks in a row yield an empty field, so a header with an extra blank between fields
    // fails the count of five in Decode.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

template <class N>
bool ParseNumber(std::string_view text, N& value, int base = 10) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole field must be used up: "12x" stops at the x and is refused, as is a number too
    // large for N.
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

uint32_t RecordSerializer::Crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = MakeTable();
    // Starting from all ones makes leading zero bytes count; from zero they would leave c
    // unchanged.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string RecordSerializer::Encode(std::string_view kind, int version, std::string_view payload) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(payload));
    std::string out;
    out.reserve(payload.size() + 64);
    out.append(kMagic).append(" ").append(kind).append(" ").append(std::to_string(version));
    out.append(" ").append(std::to_string(payload.size())).append(" ").append(crc).append("\n");
    out.append(payload);
    return out;
}

RecordSerializer::Decoded RecordSerializer::Decode(std::string_view bytes, std::string_view kind, int maxVersion) {
    Decoded d;
    if (bytes.empty()) {
        d.error = "the file is empty";
        return d;
    }
    size_t eol = bytes.substr(0, kMaxHeader).find('\n');
    std::string_view header = bytes.substr(0, eol == std::string_view::npos ? std::min(bytes.size(), kMaxHeader) : eol);
    auto f = Fields(header);
    if (f.empty() || f[0] != kMagic) {
        // Content shorter than the magic but matching its start, such as "HEXMOOR", is reported as
        // cut off rather than foreign.
        bool prefix = bytes.size() < kMagic.size() && kMagic.substr(0, bytes.size()) == bytes;
        d.error = prefix ? "truncated header" : "not a Hexmoor record (unknown header)";
        return d;
    }
    if (eol == std::string_view::npos) {
        d.error = "truncated header";
        return d;
    }
    uint64_t length = 0;
    uint32_t crc = 0;
    if (f.size() != 5 || !ParseNumber(f[2], d.version) || !ParseNumber(f[3], length) || f[4].size() != 8 ||
        !ParseNumber(f[4], crc, 16)) {
        d.error = "malformed header";
        return d;
    }
    if (f[1] != kind) {
        d.error = "holds a " + std::string(f[1]) + " record, not a " + std::string(kind);
        return d;
    }
    if (d.version > maxVersion) {
        d.error = "record version " + std::to_string(d.version) + " is newer than this game reads (" +
                  std::to_string(maxVersion) + ")";
        return d;
    }
    std::string_view payload = bytes.substr(eol + 1);
    if (payload.size() < length) {
        d.error = "truncated: " + std::to_string(payload.size()) + " of " + std::to_string(length) + " bytes";
        return d;
    }
    if (payload.size() > length) {
        d.error = std::to_string(payload.size() - length) + " unexpected bytes after the record";
        return d;
    }
    if (Crc32(payload) != crc) {
        d.error = "checksum mismatch (the content is damaged)";
        return d;
    }
    d.payload = std::string(payload);
    d.ok = true;
    return d;
}

}  // namespace hexmoor::platform

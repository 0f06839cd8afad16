#pragma once
#include <cstddef>
#include <string>

namespace hexmoor::platform {

// A whole file mapped read-only into memory: its pages are read in as they are touched and may be
// dropped and read again by the system, so a large file of which little is read (a font) costs what
// is read of it. Empty when the file cannot be opened or mapped.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void Unmap();

    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace hexmoor::platform

#pragma once
// Little-endian byte output for the file formats the generator writes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kolt {

class ByteWriter {
public:
    void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void S32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Tag(std::string_view fourcc)
    {
        for (char c : fourcc) U8(static_cast<std::uint8_t>(c));
    }
    void Bytes(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

    std::size_t Size() const { return bytes_.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kolt

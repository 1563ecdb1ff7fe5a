#pragma once
// Small helpers for the tests: a hand-made stream builder and a guard that frees the sample.

#include <cstdint>
#include <string_view>
#include <vector>

#include "TestRecords.h"

namespace nrbf_test {

/// Appends the pieces of a stream by hand, for streams our writer would never make.
struct Bytes {
    std::vector<std::uint8_t> b;

    Bytes& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            b.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
        b.insert(b.end(), bytes);
        return *this;
    }
    Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(std::int32_t id, std::string_view name = "Lib") { return u8(12).i32(id).str(name); }
    /// SystemClassWithMembersAndTypes with members of binary type Object.
    Bytes& objectClass(std::int32_t id, std::string_view name,
                       std::initializer_list<std::string_view> members) {
        u8(4).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) str(m);
        for (std::size_t i = 0; i < members.size(); ++i) u8(2);
        return *this;
    }
    Bytes& string(std::int32_t id, std::string_view text) { return u8(6).i32(id).str(text); }
    Bytes& ref(std::int32_t id) { return u8(9).i32(id); }
    Bytes& null() { return u8(10); }
    Bytes& end() { return u8(11); }
};

/// Frees the sample game's reference cycle when the scope ends.
struct Released {
    Qor::Common::GameSerializer::SerializedGame& game;
    ~Released() { release(game); }
};

}  // namespace nrbf_test

#pragma once
// Results of the MS-NRBF reader: a value or an error that says what failed and where.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

/// What went wrong, and the byte offset in the stream where it was found (the start of the
/// record or field at fault; the stream's size when it ended too early).
struct Error {
    std::string message;
    std::size_t offset = 0;

    /// "message at byte N", the one-line form used in logs and by the dump tool.
    std::string describe() const { return message + " at byte " + std::to_string(offset); }
};

/// A value of type T, or an Error. Cheap to move; never throws on access misuse in release
/// builds, so check `ok()` first.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/// Success without a value, or an Error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return m_error; }

private:
    Error m_error;
    bool m_failed = false;
};

}  // namespace engine::nrbf

#pragma once
// The result type of every fallible call in engine::crypto: a value or an error text.
//
// Errors are texts for people (logs, test output); they never hold key material,
// pass phrases or plain text. Reading value() of a failed result is a programming
// mistake and throws std::bad_variant_access.

#include <string>
#include <utility>
#include <variant>

namespace engine::crypto {

/// Why an operation failed, in plain English.
struct Error {
    std::string message;
};

/// A value of type T, or an Error.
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

    /// The error text; empty on success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(m_state).message;
    }

private:
    std::variant<T, Error> m_state;
};

/// Success without a value, or an Error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error.message)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
    bool m_failed = false;
};

}  // namespace engine::crypto

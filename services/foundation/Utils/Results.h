#pragma once
// Value-or-error results, validating builders and a plain pair, shared by the services' records.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VelmoraNet::Utils {

/// A value or an error, immutable once made. The value is absent when the result is an error.
template <class T1, class T2>
class Either {
public:
    Either(std::optional<T1> value, std::optional<T2> error)
        : value_(std::move(value)), error_(std::move(error)) {}

    static Either newWithValue(T1 value) { return Either(std::move(value), std::nullopt); }
    static Either newWithError(T2 error) { return Either(std::nullopt, std::move(error)); }

    const std::optional<T1>& Value() const { return value_; }
    const std::optional<T2>& Error() const { return error_; }
    /// True exactly when an error object is present.
    bool HasError() const { return error_.has_value(); }

private:
    std::optional<T1> value_;
    std::optional<T2> error_;
};

namespace detail {
/// One validation failure of a builder.
struct BuilderErrors {
    std::string badField;
    std::string reason;

    BuilderErrors(std::string field, std::string why) : badField(std::move(field)), reason(std::move(why)) {}
    std::string ToString() const {
        return "'" + badField + "' field is badly formatted. The reason is '" + reason + "'";
    }
};
}  // namespace detail

/// Base of builders whose product T is made from the builder itself. A concrete builder carries the
/// product's fields, checks them in `Validate` and makes the product in `MakeProduct` (through the
/// product's non-public constructor, which befriends the builder).
template <class T>
class Builder {
public:
    using BuilderErrors = detail::BuilderErrors;
    using Errors = std::vector<BuilderErrors>;

    virtual ~Builder() = default;

    /// The failures, or none when the fields are acceptable (none rather than an empty list: any
    /// list given back counts as a failure).
    virtual std::optional<Errors> Validate() const = 0;

    /// Without `mustValidate` no validation runs and the result never holds an error.
    Either<T, Errors> Build(bool mustValidate) const {
        if (mustValidate) {
            if (auto errors = Validate()) return Either<T, Errors>::newWithError(std::move(*errors));
        }
        return Either<T, Errors>::newWithValue(MakeProduct());
    }

protected:
    virtual T MakeProduct() const = 0;
};

/// A plain pair; the library never changes its items after construction.
template <class T1, class T2>
class Tuple {
public:
    Tuple(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}
    T1 Item1;
    T2 Item2;
};

}  // namespace VelmoraNet::Utils

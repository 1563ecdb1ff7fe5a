#pragma once
// Collection helpers of the services library: the symmetric difference of two sequences, the
// key-only equality of string pairs, and list operations that accept a missing list.

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VelmoraNet::Utils {

class LinqExtensions {
public:
    /// The distinct elements of `first` without an equal in `second` (in the order of `first`),
    /// followed by those of `second` without an equal in `first`. Materialised at the call.
    template <class T, class Eq>
    static std::vector<T> Diff(const std::vector<T>& first, const std::vector<T>& second, Eq equal) {
        std::vector<T> out;
        AppendMissing(first, second, equal, out);
        AppendMissing(second, first, equal, out);
        return out;
    }
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& first, const std::vector<T>& second) {
        return Diff(first, second, std::equal_to<T>());
    }

private:
    template <class T, class Eq>
    static void AppendMissing(const std::vector<T>& from, const std::vector<T>& other, Eq& equal,
                              std::vector<T>& out) {
        const std::size_t start = out.size();
        auto contains = [&equal](auto begin, auto end, const T& v) {
            for (auto it = begin; it != end; ++it)
                if (equal(*it, v)) return true;
            return false;
        };
        for (const T& v : from) {
            if (contains(other.begin(), other.end(), v)) continue;
            if (contains(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), v)) continue;
            out.push_back(v);
        }
    }
};

}  // namespace VelmoraNet::Utils

/// Equality of string key/value pairs by key alone (ordinal, case-sensitive); the values are not
/// compared. Used where merged translations keep the first text of a duplicated key.
class CustomDictionnaryComparer {
public:
    using Pair = std::pair<std::string, std::string>;
    bool Equals(const Pair& x, const Pair& y) const { return x.first == y.first; }
    std::size_t GetHashCode(const Pair& pair) const { return std::hash<std::string>()(pair.first); }
};

namespace VelmoraNet::Utils::Extensions {

/// Operations on a list that may be missing (null); a missing list behaves like an empty one.
class ListExtension {
public:
    template <class T>
    static T First(const std::vector<T>* list) {
        return list && !list->empty() ? list->front() : T{};
    }
    template <class T>
    static T Last(const std::vector<T>* list) {
        return list && !list->empty() ? list->back() : T{};
    }
    template <class T>
    static T RemoveFirst(std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        T v = std::move(list->front());
        list->erase(list->begin());
        return v;
    }
    template <class T>
    static T RemoveLast(std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        T v = std::move(list->back());
        list->pop_back();
        return v;
    }
    /// The greatest present value; none when the list is missing, empty or holds no value.
    static std::optional<int> Max(const std::vector<std::optional<int>>* list) {
        std::optional<int> best;
        if (!list) return best;
        for (const auto& v : *list)
            if (v && (!best || *v > *best)) best = v;
        return best;
    }
    /// The running maximum starts at -1, so the result is never below -1.
    static int Max(const std::vector<int>* list) {
        int best = -1;
        if (!list) return best;
        for (int v : *list)
            if (v > best) best = v;
        return best;
    }
    /// The 32-bit sum, wrapping on overflow.
    static int Sum(const std::vector<int>* list) {
        std::uint32_t sum = 0;
        if (list)
            for (int v : *list) sum += static_cast<std::uint32_t>(v);
        return static_cast<int>(sum);
    }
};

class IEnumerableExtension {
public:
    /// The first element of a present sequence; the element type's default when it is empty.
    template <class Range>
    static auto First(const Range& sequence) {
        using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
        auto it = std::begin(sequence);
        return it == std::end(sequence) ? T{} : T(*it);
    }
};

}  // namespace VelmoraNet::Utils::Extensions

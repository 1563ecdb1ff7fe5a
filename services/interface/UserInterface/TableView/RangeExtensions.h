#pragma once
// A run of rows: the first one and how many.

namespace VelmoraNet::UserInterface {

struct RowRange {
    int from = 0;
    int count = 0;
    bool operator==(const RowRange&) const = default;
};

struct RangeExtensions {
    /// 0 for an empty range, else its last row.
    static constexpr int Last(RowRange r) { return r.count == 0 ? 0 : r.from + r.count - 1; }
    static constexpr bool Contains(RowRange r, int n) { return r.from <= n && n < r.from + r.count; }
};

}  // namespace VelmoraNet::UserInterface

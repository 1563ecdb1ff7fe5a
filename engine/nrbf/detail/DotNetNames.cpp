#include "engine/nrbf/detail/DotNetNames.h"

#include <cstdint>

namespace engine::nrbf::detail {

std::string qualified(const TypeName& name) {
    std::string s = name.full;
    s += ", ";
    s += name.library.empty() ? std::string(kMscorlib) : name.library;
    return s;
}

std::string generic(std::string_view genericName, const TypeName& a) {
    return std::string(genericName) + "[[" + qualified(a) + "]]";
}

std::string generic(std::string_view genericName, const TypeName& a, const TypeName& b) {
    return std::string(genericName) + "[[" + qualified(a) + "],[" + qualified(b) + "]]";
}

namespace {

// The runtime's HashHelpers.primes table.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool isPrime(std::int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

// HashHelpers.GetPrime: the first table prime >= min, else the first odd prime past the table
// that is not 1 modulo the hash prime 101.
std::int64_t getPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    for (std::int64_t i = min | 1; i < INT32_MAX; i += 2) {
        if (isPrime(i) && (i - 1) % 101 != 0) return i;
    }
    return min;
}

}  // namespace

std::int32_t dictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = getPrime(0);
    // Each time the entries are full, the runtime grows to the prime at or above twice the count.
    while (static_cast<std::int64_t>(count) > size) size = getPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

}  // namespace engine::nrbf::detail

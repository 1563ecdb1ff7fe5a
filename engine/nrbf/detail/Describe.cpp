/*
 * Numbers C++ types on first use and follows the chain of described bases to test ancestry or
 * convert pointers.
 */
#include "engine/nrbf/detail/Describe.h"

namespace engine::nrbf::detail {

std::size_t nextTypeKey() {
    static std::atomic<std::size_t> counter{0};
    return counter.fetch_add(1);
}

bool derivesFrom(const ClassDesc* from, const ClassDesc* to) {
    for (; from != nullptr; from = from->base) {
        if (from == to) return true;
    }
    return false;
}

void* upcast(void* object, const ClassDesc* from, const ClassDesc* to) {
    // Goes one base at a time, because each step may shift the address.
    for (; from != to && from != nullptr; from = from->base) object = from->toBase(object);
    return object;
}

}  // namespace engine::nrbf::detail

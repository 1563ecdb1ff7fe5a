/*
 * Judges network reachability from two kernel views: the interface list given by getifaddrs and
 * the route tables under /proc/net. SystemReachability gathers the names of usable interfaces and
 * stops there if it finds none. Those names then filter the default routes, IPv4 first and IPv6
 * only if that finds nothing. Nothing is cached and no packet is sent, so a result describes the
 * local configuration at the time of the call.
 */
#include "engine/core/detail/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace engine::detail {
namespace {

// Interfaces that are up and running, not loopback, with an IPv4 or IPv6 address.
std::set<std::string> UsableInterfaces() {
    std::set<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test must come before
        // sa_family is read.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK))
            out.insert(a->ifa_name);
    }
    freeifaddrs(list);
    return out;
}

// /proc/net/route: "Iface Destination Gateway Flags ..." in hex; a default route has
// destination 0 and the "up" flag.
bool HasIpv4DefaultRoute(const std::set<std::string>& interfaces) {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway;
        unsigned flags = 0;
        // std::hex affects only the flags; the destination stays text for the comparison below.
        // Flags "0003" parse to 3, which has bit 0x1 set.
        if (!(fields >> name >> destination >> gateway >> std::hex >> flags)) continue;
        if (destination == "00000000" && (flags & 0x1) && interfaces.count(name)) return true;
    }
    // A table that cannot be opened also ends here, as its first read fails.
    return false;
}

// /proc/net/ipv6_route: destination, prefix length, ..., device last; ::/0 is the default.
bool HasIpv6DefaultRoute(const std::set<std::string>& interfaces) {
    std::ifstream routes("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, field, name;
        if (!(fields >> destination >> prefix)) continue;
        while (fields >> field) name = field;
        if (destination == std::string(32, '0') && prefix == "00" && interfaces.count(name)) return true;
    }
    return false;
}

}  // namespace

NetworkReachability SystemReachability() {
    const auto interfaces = UsableInterfaces();
    if (interfaces.empty()) return NetworkReachability::NotReachable;
    return HasIpv4DefaultRoute(interfaces) || HasIpv6DefaultRoute(interfaces) ? NetworkReachability::ViaLocalAreaNetwork
                                                                              : NetworkReachability::NotReachable;
}

}  // namespace engine::detail

/*
 * Turns a control request's JSON into a checked fault and keeps the faults in the order they were
 * added. Control requests add and clear them while Dispatch takes from the same list, so each
 * access holds mutex_. One table of names serves both for reading a fault's kind and for naming it
 * in the record.
 */
#include "tools/vor-account-standin/Faults.h"

#include <stdexcept>

namespace vor::standin {

namespace {

constexpr std::pair<FaultKind, const char*> kNames[] = {
    {FaultKind::Status, "status"}, {FaultKind::NotJson, "not_json"}, {FaultKind::Body, "body"},
    {FaultKind::Close, "close"},   {FaultKind::Hang, "hang"},        {FaultKind::Delay, "delay"}};

}  // namespace

const char* FaultName(FaultKind kind) {
    for (auto [k, name] : kNames)
        if (k == kind) return name;
    return "?";
}

Fault ReadFault(const nlohmann::json& body) {
    if (!body.is_object()) throw std::runtime_error("a fault is a JSON object");
    Fault f;
    f.path = body.value("route", "");
    if (f.path.empty() || f.path[0] != '/')
        throw std::runtime_error("\"route\" must be a path beginning with /");
    f.method = body.value("method", "");
    const std::string kind = body.value("kind", "");
    bool known = false;
    for (auto [k, name] : kNames)
        if (kind == name) {
            f.kind = k;
            known = true;
        }
    if (!known) throw std::runtime_error("\"kind\" must be status, not_json, body, close, hang or delay");
    // The kind must be known by now because the default depends on it: 500 for a Status fault, 200
    // for the others.
    f.status = body.value("status", f.kind == FaultKind::Status ? 500 : 200);
    if (f.status < 100 || f.status > 599) throw std::runtime_error("\"status\" must lie from 100 to 599");
    f.error = body.value("error", f.error);
    f.body = body.value("body", "");
    f.seconds = body.value("seconds", 0.0);
    if (f.kind == FaultKind::Delay && !(f.seconds > 0 && f.seconds <= 60))
        throw std::runtime_error("a delay needs \"seconds\" from 0 to 60");
    f.times = body.value("times", -1);
    // Take counts down only from values above 0, so a stored 0 would act like -1 and never run
    // out.
    if (f.times == 0 || f.times < -1) throw std::runtime_error("\"times\" must be at least 1 (or absent)");
    return f;
}

void Faults::Add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void Faults::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> Faults::Take(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->path != path || (!it->method.empty() && it->method != method)) continue;
        // The copy is needed because erase destroys the entry. With "times" 2, the first match
        // leaves 1 and the second erases the fault, so a third request meets a later matching
        // fault or none.
        Fault met = *it;
        if (it->times > 0 && --it->times == 0) faults_.erase(it);
        return met;
    }
    return std::nullopt;
}

}  // namespace vor::standin

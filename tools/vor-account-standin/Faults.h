#pragma once
// Faults on demand, set through the control port: per route (path, and method when given) a
// status with an error body, a body that is not JSON, a body of the caller's, no reply (the
// connection is closed), a hang, or a delay before the normal reply.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vor::standin {

enum class FaultKind { Status, NotJson, Body, Close, Hang, Delay };

struct Fault {
    std::string path;    ///< the path without the query, exactly
    std::string method;  ///< empty: any
    FaultKind kind = FaultKind::Status;
    int status = 500;
    std::string error = "fault";  ///< the error code of a Status fault's body
    std::string body;             ///< a Body fault's reply (sent as JSON)
    double seconds = 0;           ///< a Delay's length
    int times = -1;               ///< how many requests it meets; -1: until cleared
};

/// Reads a fault from the control request's JSON; throws std::runtime_error saying what is wrong.
Fault ReadFault(const nlohmann::json& body);
const char* FaultName(FaultKind kind);

class Faults {
public:
    void Add(Fault fault);
    void Clear();
    /// The first fault for the request, counted as met.
    std::optional<Fault> Take(const std::string& method, const std::string& path);

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace vor::standin

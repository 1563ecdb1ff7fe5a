#pragma once
// The object-storage client: list (version 2, first page), get into a file, put from a file with
// metadata, delete. Every call is a Task: the transfer, the file reads and writes and the rename
// run on the thread pool; the main thread polls the task once a frame (or awaits it).
//
//   cloud::StorageClient client({.credentials = creds, .region = *cloud::FindRegion("eu-west-3")});
//   auto task = client.PutObject("bucket", "id/slot/Log", "/data/Log", {{"x-amz-meta-title", ""}});
//   ... once task.IsCompleted(): task.Result().ok(), task.Result().error.message
//
// The client is a value: each call copies what it needs, so a call runs to its end even when the
// client is dropped meanwhile. Calls may be made from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cloud/Credentials.h"
#include "engine/cloud/Regions.h"
#include "engine/cloud/StorageXml.h"
#include "engine/threads/Task.h"

namespace engine::cloud {

struct StorageClientDef {
    Credentials credentials;
    Region region{"us-east-1", "US East (N. Virginia)"};
    /// Empty: the region's own service over https, the bucket in the host name. Otherwise the
    /// address of another service ("http://127.0.0.1:4568"), reached path-style ("/bucket/key");
    /// plain http only to a loopback address.
    std::string endpointOverride;
    /// PEM certificates to trust in place of the system's; empty: the default.
    std::filesystem::path caFile;
    /// A transfer fails when nothing arrives for this long, in seconds.
    float stallSeconds = 30.0f;
};

struct StorageError {
    /// True when the storage service answered with an error (its message below); false for every
    /// other failure (connection, local file, a call that could not be made).
    bool fromService = false;
    std::string message;
};

/// What a call gives: a value, or why it failed.
template <class T>
struct StorageOutcome {
    std::optional<T> value;
    StorageError error;
    bool ok() const { return value.has_value(); }
};

struct Done {};

/// One metadata entry. A name without the "x-amz-meta-" prefix gets it; one with it is sent as is.
using Metadata = std::vector<std::pair<std::string, std::string>>;

class StorageClient {
public:
    explicit StorageClient(StorageClientDef def);

    /// The objects whose keys begin with `prefix`: the service's first page only (up to 1000).
    Task<StorageOutcome<std::vector<ObjectSummary>>> ListObjects(std::string bucket,
                                                                 std::string prefix) const;
    /// Writes the object into `destination` (through a temporary file renamed when whole) and
    /// gives its path. The folder must exist.
    Task<StorageOutcome<std::filesystem::path>> GetObject(std::string bucket, std::string key,
                                                          std::filesystem::path destination) const;
    /// Sends the file's bytes, streamed, with the metadata.
    Task<StorageOutcome<Done>> PutObject(std::string bucket, std::string key, std::filesystem::path source,
                                         Metadata metadata = {}) const;
    /// Deletes the object; a key that does not exist is a success.
    Task<StorageOutcome<Done>> DeleteObject(std::string bucket, std::string key) const;

    const Region& region() const { return def_.region; }

private:
    StorageClientDef def_;
};

/// The header name of a metadata entry ("title" -> "x-amz-meta-title"; a prefixed name stays).
std::string MetadataHeader(const std::string& name);

}  // namespace engine::cloud

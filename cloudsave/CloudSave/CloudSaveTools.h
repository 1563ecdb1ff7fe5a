#pragma once
// CloudSaveTools: the helpers cloud save shares: file checksums, the binary-file test, path and
// name checks, the slot-record helper and the order-blind comparison of checksum lists.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cloudsave/CloudSave/CloudSlotData.h"
#include "engine/core/Result.h"

namespace VelmoraNet::AWS {
class AWSConfiguration;
}

namespace Qor::Core::CloudSave {

class CloudSaveTools {
public:
    /// The MD5 digest of the file's bytes, 32 lower-case hexadecimal digits; an error naming the
    /// file when it cannot be read.
    static engine::Result<std::string> GetFileChecksum(const std::string& filePath);

    /// Reads the file as text (UTF-8, or UTF-16 by its byte-order mark), at most 5000 characters:
    /// true once `requiredConsecutiveNul` NUL characters follow each other. A file that cannot be
    /// read is not binary.
    static bool IsFileBinary(const std::string& filePath, int requiredConsecutiveNul);

    static std::optional<std::string> ForceForwardSlashes(const std::optional<std::string>& path);

    /// Whether a listed file name may become a local file of the slot folder: not empty, not "."
    /// or "..", and without "/" or "\".
    static bool IsSafeFileName(const std::string& fileName);

    /// Finds the slot of that GUID in the list (or appends one) and appends the file record; the
    /// slot's local index becomes `slotIndex` when it is -1 or more.
    static void AddCloudSlotData(CloudSlotList& list, const std::string& saveGUID, const std::string& fileName,
                                 const std::string& checksum, int slotIndex);

    /// An independent copy (the lists here hold values only).
    template <class T>
    static T DeepClone(const T& obj) {
        return obj;
    }

    /// Both absent: true; one absent: false; else the same values the same number of times.
    template <class T>
    static bool EqualsIgnoringOrder(const std::optional<std::vector<T>>& collection,
                                    const std::optional<std::vector<T>>& toCompare) {
        if (!collection && !toCompare) return true;
        if (!collection || !toCompare) return false;
        std::vector<T> rest = *toCompare;
        for (auto it = collection->rbegin(); it != collection->rend(); ++it) {
            auto found = std::find(rest.begin(), rest.end(), *it);
            if (found == rest.end()) return false;
            rest.erase(found);
        }
        return rest.empty();
    }
    template <class T>
    static bool EqualsIgnoringOrder(const std::vector<T>& collection, const std::vector<T>& toCompare) {
        return EqualsIgnoringOrder<T>(std::optional(collection), std::optional(toCompare));
    }

    /// The file's name without extension read as "yyyy-MM-dd_HH-mm-ss", in .NET ticks; none (and
    /// an error line) when the file is missing or the name does not parse. No caller.
    static std::optional<std::int64_t> GetDateTimeFromFileName(const std::string& fileName);

    /// A summary of a cloud identity, without its tokens or keys. No caller.
    static std::string ToString(const VelmoraNet::AWS::AWSConfiguration* configuration);
};

}  // namespace Qor::Core::CloudSave

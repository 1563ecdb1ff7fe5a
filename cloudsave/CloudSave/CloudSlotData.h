#pragma once
// The records of what the cloud holds: one slot folder and its files, as the listing, uploads and
// downloads last saw them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qor::Core::CloudSave {

struct CloudFileData {
    std::string FileName;  ///< the object's name inside the slot folder
    std::string CheckSum;  ///< MD5, 32 lower-case hexadecimal digits
    std::int64_t LastTimeSaved = 0;  ///< ticks; always the zero date here
};

class CloudSlotData {
public:
    std::string SlotGUID;
    std::vector<CloudFileData> FilesData;
    bool IsSynced = false;
    int LocalSlotIndex = -1;  ///< -1: no local slot

    /// Appends a record (one of the same name is not replaced) and clears IsSynced.
    void AddFileData(std::string fileName, std::string checksum, std::int64_t lastTimeSaved = 0);
    /// Removes the first record of that name, if any.
    void RemoveFileData(const std::string& fileName);
    std::vector<std::string> GetChecksums() const;
    std::optional<std::string> GetMostRecentFileName() const;
    /// Takes the other slot's file records: a record of the same name gets its checksum, others
    /// are appended.
    void MergeFiles(const CloudSlotData& other);
    /// The first record of that name, or null. Do not keep it past a change of FilesData.
    CloudFileData* FindFile(const std::string& fileName);
};

/// Slots are shared: a routine that works on one keeps it while the list is reset under it.
using CloudSlotPtr = std::shared_ptr<CloudSlotData>;
using CloudSlotList = std::vector<CloudSlotPtr>;

}  // namespace Qor::Core::CloudSave

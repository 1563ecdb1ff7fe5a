/*
 * Keeps a slot's file records in a plain list, in the order they were added, where a lookup by
 * name takes the first match. Adding a record clears the synced flag; removing and merging leave
 * it as it was.
 */
#include "cloudsave/CloudSave/CloudSlotData.h"

#include <algorithm>

namespace Qor::Core::CloudSave {

void CloudSlotData::AddFileData(std::string fileName, std::string checksum, std::int64_t lastTimeSaved) {
    FilesData.push_back({std::move(fileName), std::move(checksum), lastTimeSaved});
    IsSynced = false;
}

void CloudSlotData::RemoveFileData(const std::string& fileName) {
    auto it = std::find_if(FilesData.begin(), FilesData.end(),
                           [&](const CloudFileData& f) { return f.FileName == fileName; });
    if (it != FilesData.end()) FilesData.erase(it);
}

std::vector<std::string> CloudSlotData::GetChecksums() const {
    std::vector<std::string> out;
    for (const CloudFileData& f : FilesData) out.push_back(f.CheckSum);
    return out;
}

std::optional<std::string> CloudSlotData::GetMostRecentFileName() const {
    // Position decides, not the larger time: times 9, 5, 0 give the second record. With only zero
    // times there is no answer.
    for (auto it = FilesData.rbegin(); it != FilesData.rend(); ++it)
        if (it->LastTimeSaved > 0) return it->FileName;
    return std::nullopt;
}

void CloudSlotData::MergeFiles(const CloudSlotData& other) {
    for (const CloudFileData& file : other.FilesData) {
        // A known name keeps its own LastTimeSaved and takes only the checksum; a new one is
        // copied whole.
        if (CloudFileData* same = FindFile(file.FileName))
            same->CheckSum = file.CheckSum;
        else
            FilesData.push_back(file);
    }
}

CloudFileData* CloudSlotData::FindFile(const std::string& fileName) {
    for (CloudFileData& f : FilesData)
        if (f.FileName == fileName) return &f;
    return nullptr;
}

}  // namespace Qor::Core::CloudSave

#pragma once
// StagedSlot: replaces a local slot's files by downloaded ones as one step. The downloads are
// gathered in a staging folder first; the commit writes a list of the staged names (renamed into
// place, so it appears whole or not at all), then moves each file over the slot's and removes the
// slot files the new set lacks. A process killed at any point leaves either the old slot, or a
// committed list that Recover finishes: the slot is never a mix of two saves.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Qor::Core::CloudSave {

class StagedSlot {
public:
    /// `slotDirectory`: where the files go; `slotFileNames`: every file the slot may hold.
    StagedSlot(std::filesystem::path slotDirectory, std::vector<std::string> slotFileNames);

    /// The staging folder beside the slot folder.
    static std::filesystem::path StagingDirectoryFor(const std::filesystem::path& slotDirectory);

    /// Finishes a committed replacement left by a killed process, or drops an uncommitted one.
    static void Recover(const std::filesystem::path& slotDirectory, const std::vector<std::string>& slotFileNames);

    /// Empties the staging folder (finishing an earlier committed one first).
    engine::Result<void> Begin();
    /// Moves a downloaded file into the staging folder under its slot name.
    engine::Result<void> Stage(const std::filesystem::path& downloadedFile, const std::string& fileName);
    /// Puts the staged files in place of the slot's.
    engine::Result<void> Commit();
    /// Drops what was staged; the slot stays as it is.
    void Discard();

    const std::vector<std::string>& StagedNames() const { return staged_; }

private:
    static engine::Result<void> Apply(const std::filesystem::path& slotDirectory,
                                      const std::vector<std::string>& slotFileNames);

    std::filesystem::path slotDirectory_;
    std::filesystem::path staging_;
    std::vector<std::string> slotFileNames_;
    std::vector<std::string> staged_;
};

}  // namespace Qor::Core::CloudSave

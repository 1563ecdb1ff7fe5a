/*
 * Replaces a slot's files through a sibling folder in which the file "commit" decides the outcome:
 * without it the staged files are dropped, with it they are moved in. The order is Begin, Stage
 * for each file, then Commit or Discard. Commit and Recover share Apply, which works from the list
 * on disk and not from staged_, so it can finish the work of an earlier process.
 */
#include "cloudsave/CloudSave/StagedSlot.h"

#include <algorithm>
#include <fstream>

namespace Qor::Core::CloudSave {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCommitList = "commit";

engine::Result<void> Failed(const std::string& what, const std::error_code& ec) {
    return engine::MakeError(what + ": " + ec.message());
}

// One name per line; a file that cannot be opened gives an empty list.
std::vector<std::string> ReadList(const fs::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

}  // namespace

// staging_ is built from the member slotDirectory_, since the parameter has been moved from by
// then. This relies on slotDirectory_ being declared first.
StagedSlot::StagedSlot(fs::path slotDirectory, std::vector<std::string> slotFileNames)
    : slotDirectory_(std::move(slotDirectory)),
      staging_(StagingDirectoryFor(slotDirectory_)),
      slotFileNames_(std::move(slotFileNames)) {}

fs::path StagedSlot::StagingDirectoryFor(const fs::path& slotDirectory) {
    fs::path dir = slotDirectory;
    // A trailing separator leaves the last part empty. "saves/slot1/" is cut to "saves/slot1" and
    // gives "saves/slot1.incoming"; uncut, the staging folder would land inside the slot.
    if (!dir.has_filename()) dir = dir.parent_path();
    return dir.parent_path() / (dir.filename().string() + ".incoming");
}

void StagedSlot::Recover(const fs::path& slotDirectory, const std::vector<std::string>& slotFileNames) {
    const fs::path staging = StagingDirectoryFor(slotDirectory);
    std::error_code ec;
    if (!fs::exists(staging, ec)) return;
    if (fs::exists(staging / kCommitList, ec)) (void)Apply(slotDirectory, slotFileNames);
    fs::remove_all(staging, ec);
}

engine::Result<void> StagedSlot::Begin() {
    // This also removes the staging folder, so leftovers of an earlier round cannot mix with the
    // new files.
    Recover(slotDirectory_, slotFileNames_);
    staged_.clear();
    std::error_code ec;
    fs::create_directories(staging_, ec);
    if (ec) return Failed("Unable to make the folder " + staging_.string(), ec);
    return {};
}

engine::Result<void> StagedSlot::Stage(const fs::path& downloadedFile, const std::string& fileName) {
    std::error_code ec;
    fs::rename(downloadedFile, staging_ / fileName, ec);
    if (ec) return Failed("Unable to move " + downloadedFile.string() + " to " + (staging_ / fileName).string(), ec);
    // Staging a name again replaces the file, so the name must not be listed twice.
    if (std::find(staged_.begin(), staged_.end(), fileName) == staged_.end()) staged_.push_back(fileName);
    return {};
}

engine::Result<void> StagedSlot::Commit() {
    std::error_code ec;
    fs::create_directories(slotDirectory_, ec);
    if (ec) return Failed("Unable to make the folder " + slotDirectory_.string(), ec);
    {
        // Written under another name, which Recover does not take for a commit. The block closes
        // the stream before the rename, as Windows may refuse to rename an open file.
        std::ofstream list(staging_ / "commit.part", std::ios::trunc);
        for (const std::string& name : staged_) list << name << '\n';
        // Flushed before the test, so that a failed write of buffered names shows up before the
        // list is put in place.
        list.flush();
        if (!list) return engine::MakeError("Unable to write " + (staging_ / "commit.part").string());
    }
    // From here on the replacement happens, now or at the next Recover.
    fs::rename(staging_ / "commit.part", staging_ / kCommitList, ec);
    if (ec) return Failed("Unable to commit " + staging_.string(), ec);
    // A move that fails keeps the staging folder, so the next Recover finishes the replacement.
    if (auto applied = Apply(slotDirectory_, slotFileNames_); !applied) return applied;
    fs::remove_all(staging_, ec);
    staged_.clear();
    return {};
}

void StagedSlot::Discard() {
    std::error_code ec;
    // Takes a commit list along with the files, so it belongs before Commit: after a Commit that
    // failed halfway, it would drop files the next Recover could still move in.
    fs::remove_all(staging_, ec);
    staged_.clear();
}

engine::Result<void> StagedSlot::Apply(const fs::path& slotDirectory, const std::vector<std::string>& slotFileNames) {
    const fs::path staging = StagingDirectoryFor(slotDirectory);
    const std::vector<std::string> names = ReadList(staging / kCommitList);
    std::error_code ec;
    // Each step can run again: a file already moved is no longer staged.
    for (const std::string& name : names) {
        if (!fs::exists(staging / name, ec)) continue;
        fs::rename(staging / name, slotDirectory / name, ec);
        if (ec) return Failed("Unable to move " + name + " into " + slotDirectory.string(), ec);
    }
    // Runs only after every move succeeded, so a failed move deletes no old file. With slot names
    // a, b, c and a list of a, c, only b is removed; files outside slotFileNames are never
    // touched, and one already gone is no error.
    for (const std::string& name : slotFileNames) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        fs::remove(slotDirectory / name, ec);
    }
    return {};
}

}  // namespace Qor::Core::CloudSave

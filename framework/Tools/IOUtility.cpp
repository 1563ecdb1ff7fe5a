/*
 * Wraps the standard filesystem library and the engine's file helpers. Writing and reading report
 * failure by throwing, while the existence checks answer false. Rename, delete and copy return
 * quietly unless the source is an existing regular file; past that check they use the throwing
 * overloads, so a failed operation still raises an exception.
 */
#include "framework/Tools/IOUtility.h"

#include <fstream>

#include "engine/core/Files.h"

namespace fs = std::filesystem;

void IOUtility::WriteToFile(const std::string& content, const std::string& filepath, bool append) {
    if (filepath.empty()) throw std::invalid_argument("filepath");
    fs::path path(filepath);
    std::error_code ec;
    // The error code is not tested here: a folder that could not be made shows up as a failed open
    // below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, append ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + filepath + " for writing");
    out << content;
    // Pushes the buffered text out now, so a late write error sets the stream state tested next
    // instead of passing unseen in the destructor.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + filepath);
}

std::string IOUtility::ReadAllFromFile(const std::string& filepath) {
    if (!FileExists(filepath)) throw FileNotFoundError(filepath + " not found.");
    auto text = engine::files::ReadText(filepath);
    if (!text) throw std::runtime_error(text.error().message);
    return std::move(text).value();
}

bool IOUtility::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool IOUtility::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string IOUtility::Combine(const std::string& path1, const std::string& path2) {
    // An absolute second path replaces the first: "a" with "b" joins the two, but "a" with "/b"
    // gives "/b".
    return (fs::path(path1) / path2).string();
}

std::string IOUtility::GetFilename(const std::string& filepath) { return fs::path(filepath).filename().string(); }

void IOUtility::RenameFile(const std::string& originalFilePath, const std::string& newFilePath) {
    if (originalFilePath.empty() || newFilePath.empty() || !FileExists(originalFilePath)) return;
    fs::rename(originalFilePath, newFilePath);
}

void IOUtility::DeleteFile(const std::string& filePath) {
    if (filePath.empty() || !FileExists(filePath)) return;
    fs::remove(filePath);
}

void IOUtility::CopyFile(const std::string& filePath, const std::string& newFilePath) {
    if (filePath.empty() || newFilePath.empty() || !FileExists(filePath)) return;
    fs::copy_file(filePath, newFilePath, fs::copy_options::overwrite_existing);
}

std::vector<std::string> IOUtility::GetFiles(const std::string& directoryPath, const std::string& searchPattern) {
    std::vector<std::string> out;
    for (const auto& p : engine::files::ListFiles(directoryPath, searchPattern)) out.push_back(p.string());
    return out;
}

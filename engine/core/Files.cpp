/*
 * Reads, writes, copies and lists files on top of POSIX calls and std::filesystem. Failures come
 * back as a Result error holding the failed step, the system's reason and the path; ListFiles is
 * the exception and just gives a shorter or empty list. ReadBytes is built on ReadText, so both
 * share one read loop. WriteFileAtomic depends on a fixed order: folder, temporary file, data,
 * flush, rename, folder flush. No state is kept between calls.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Random.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

// Puts the path last, as in "cannot open file (No such file or directory): /a/b".
std::string Describe(const fs::path& path, const std::string& what) { return what + ": " + path.string(); }

// Reads errno as it stands now, so it must be called before anything else that may change errno.
std::string ErrnoText() { return std::strerror(errno); }

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Makes a rename or a new entry in `folder` survive a power cut.
Result<void> FlushFolder(const fs::path& folder) {
    // A bare file name such as "a.txt" has an empty parent path, which stands for the current
    // folder here.
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return MakeError(Describe(folder, "cannot open folder to flush it (" + ErrnoText() + ")"));
    // Some file systems cannot flush a folder (EINVAL); there is nothing more to do on those.
    if (::fsync(dir.fd) != 0 && errno != EINVAL)
        return MakeError(Describe(folder, "cannot flush folder (" + ErrnoText() + ")"));
    return {};
}

}  // namespace

Result<std::string> ReadText(const fs::path& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return MakeError(Describe(path, "cannot open file (" + ErrnoText() + ")"));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return MakeError(Describe(path, "cannot read file (" + ErrnoText() + ")"));
    // Opening a folder read-only succeeds, so the type is checked here to give a clear message
    // rather than a failed read.
    if (!S_ISREG(info.st_mode)) return MakeError(Describe(path, "cannot read file (not a regular file)"));
    std::string data;
    // The size is only a hint to avoid regrowth. The loop below reads until end of file, so a file
    // that grows or shrinks meanwhile, or reports size 0, is still read to its end.
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof(buffer));
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the same read is tried
            // again.
            if (errno == EINTR) continue;
            return MakeError(Describe(path, "cannot read file (" + ErrnoText() + ")"));
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

Result<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    auto text = ReadText(path);
    if (!text) return text.error();
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

Result<void> WriteFileAtomic(const fs::path& path, std::string_view data, WriteOptions options) {
    std::error_code ec;
    if (path.has_parent_path()) {
        // A folder that already exists is not an error here.
        fs::create_directories(path.parent_path(), ec);
        if (ec) return MakeError(Describe(path.parent_path(), "cannot create folder (" + ec.message() + ")"));
    }
    // A unique temporary name beside the target, so the rename stays on one file system.
    RandomGenerator names(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&data) ^ ::getpid() ^
                                                     static_cast<std::uint32_t>(data.size())));
    fs::path temp;
    int fd = -1;
    // O_EXCL makes open fail when the name is taken, so another writer's temporary file is never
    // reused. Only that case (EEXIST) draws a new name, up to 16 times; for other errors a
    // different name would not help.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path;
        temp += ".tmp" + std::to_string(names.NextU32());
        // The mode is given at creation, so an ownerOnly file is at no moment readable by others,
        // not even under its temporary name.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.ownerOnly ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return MakeError(Describe(path, "cannot create temporary file (" + ErrnoText() + ")"));

    const char* p = data.data();
    std::size_t left = data.size();
    // write may accept less than it was given: with 10 bytes left and 4 taken, p moves on by 4 and
    // the next round writes the other 6. Empty data skips the loop and leaves an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The text is saved first because close and remove may change errno.
            std::string why = ErrnoText();
            ::close(fd);
            fs::remove(temp, ec);
            return MakeError(Describe(path, "cannot write file (" + why + ")"));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = ErrnoText();
        fs::remove(temp, ec);
        return MakeError(Describe(path, "cannot flush file (" + why + ")"));
    }
    // Replaces an existing target in one step, so a reader opening the path finds either the old
    // content or the new.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return MakeError(Describe(path, "cannot replace file (" + ec.message() + ")"));
    }
    return FlushFolder(path.parent_path());
}

Result<bool> CopyFileNoOverwrite(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec)) return false;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    // With no copy option set, copy_file reports an error for an existing target, so a file that
    // appears after the check above is not overwritten.
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) return MakeError(Describe(from, "cannot copy file to " + to.string() + " (" + ec.message() + ")"));
    return true;
}

// Recurses once per folder level and stops at the first error; what was copied until then stays.
// Entries that are neither folders nor regular files are passed over.
Result<void> CopyDirectory(const fs::path& from, const fs::path& to, bool recursive, bool overwrite) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return {};
    fs::create_directories(to, ec);
    if (ec) return MakeError(Describe(to, "cannot create folder (" + ec.message() + ")"));
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const fs::path target = to / entry.path().filename();
        // Kept apart from ec, which also controls the loop: failing to learn the type of one entry
        // skips that entry instead of ending the listing.
        std::error_code kind;
        if (entry.is_directory(kind)) {
            if (!recursive) continue;
            if (auto r = CopyDirectory(entry.path(), target, true, overwrite); !r) return r;
        } else if (entry.is_regular_file(kind)) {
            auto opts = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
            fs::copy_file(entry.path(), target, opts, ec);
            if (ec) return MakeError(Describe(entry.path(), "cannot copy file (" + ec.message() + ")"));
        }
    }
    // The loop also ends when opening or advancing the listing fails, and only ec tells that from
    // a normal end.
    if (ec) return MakeError(Describe(from, "cannot list folder (" + ec.message() + ")"));
    return {};
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // The views are copied because fnmatch needs zero-terminated strings. With flags 0 a leading
    // dot is not special, so "*.json" matches ".json" too.
    return ::fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

std::vector<fs::path> ListFiles(const fs::path& dir, std::string_view pattern) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && MatchesPattern(it->path().filename().string(), pattern))
            out.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives callers the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::files

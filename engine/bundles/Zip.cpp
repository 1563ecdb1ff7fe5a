/*
 * Reads and writes zip archives held in memory, through libzip. ZipReader::Open checks the
 * directory of entries against a size limit and records names and stated sizes; Read then unpacks
 * one entry by index and holds it to its stated size. The reader shares ownership of the archive's
 * bytes, because libzip reads from them for as long as the archive is open. WriteZip goes the
 * other way and packs name and data pairs, in the order given, into a new byte vector.
 */
#include "engine/bundles/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace engine::bundles {

namespace {

// 2020-01-01 00:00 UTC for every entry: the archive's bytes must depend on the content only.
constexpr time_t kEntryTime = 1577836800;

// The text belongs to the error object, so it is copied before zip_error_fini frees it. The error
// must not be used afterwards without a new init.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

Result<std::unique_ptr<ZipReader>> ZipReader::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                   std::uint64_t maxTotalBytes) {
    if (!bytes || bytes->empty()) return MakeError("the data is empty");
    // The packed size is held to the limit first; the sum of the unpacked sizes is held to the
    // same limit in the loop below.
    if (bytes->size() > maxTotalBytes)
        return MakeError("the archive of " + std::to_string(bytes->size()) + " bytes exceeds the limit of " +
                         std::to_string(maxTotalBytes) + " bytes");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so the bytes must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
    if (!source) return MakeError(ErrorText(&error));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(source);
        return MakeError(ErrorText(&error));
    }
    zip_error_fini(&error);
    // From here on the reader owns the archive, so each early return below closes it through the
    // destructor.
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->bytes_ = std::move(bytes);
    reader->archive_ = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto at = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, at, ZIP_FL_ENC_GUESS);
        if (!name) return MakeError("entry " + std::to_string(i) + " has no readable name");
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A successful stat may still leave fields unset; the valid flags tell which ones can be
        // used.
        if (zip_stat_index(archive, at, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
            !(stat.valid & ZIP_STAT_COMP_METHOD))
            return MakeError(std::string("entry '") + name + "' has no readable size");
        if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
            return MakeError(std::string("entry '") + name + "' uses compression method " +
                             std::to_string(stat.comp_method) + " (only stored and deflated entries are read)");
        // With a limit of 100, an entry stating a huge size adds just 101, which is enough to fail
        // the next check.
        total += std::min<std::uint64_t>(stat.size, maxTotalBytes + 1);  // no overflow for any count
        if (total > maxTotalBytes)
            return MakeError("the entries unpack to more than the limit of " + std::to_string(maxTotalBytes) +
                             " bytes");
        // Both lists grow by one per entry, so their index is also the entry's index in the
        // archive; Read depends on that.
        reader->names_.emplace_back(name);
        reader->sizes_.push_back(stat.size);
    }
    return reader;
}

ZipReader::~ZipReader() {
    // Closes without writing. It runs before the members are destroyed, so bytes_ is still there
    // while the archive goes away.
    if (archive_) zip_discard(archive_);
}

Result<std::string> ZipReader::Read(std::size_t index, std::uint64_t maxBytes) const {
    if (index >= names_.size()) return MakeError("no entry " + std::to_string(index));
    const std::string& name = names_[index];
    const std::uint64_t size = sizes_[index];
    if (size > maxBytes)
        return MakeError("entry '" + name + "' of " + std::to_string(size) + " bytes exceeds the limit of " +
                         std::to_string(maxBytes) + " bytes");
    // A libzip archive must not be used by several threads at once, so reads through the same
    // reader take turns.
    std::lock_guard lock(mutex_);
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) return MakeError("entry '" + name + "' cannot be opened: " + zip_strerror(archive_));
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    // For a stated size of 100 the first round asks for 101 bytes. A sound entry gives 100, the
    // next round asks for 1 and gets 0, which ends the loop. If 101 arrive, the entry is refused.
    // As `out` never grows past `size`, the subtraction cannot wrap around.
    while (true) {
        // Ask for one byte past the stated size, so an entry that unpacks to more shows at once.
        const std::uint64_t want = std::min<std::uint64_t>(sizeof(buffer), size - out.size() + 1);
        const zip_int64_t n = zip_fread(file, buffer, want);
        if (n < 0) {
            // Copied before the close, because the text belongs to the file handle.
            std::string why = zip_file_strerror(file);
            zip_fclose(file);
            return MakeError("entry '" + name + "' is damaged: " + why);
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::uint64_t>(n) > size) {
            zip_fclose(file);
            return MakeError("entry '" + name + "' is damaged: it unpacks past its stated size of " +
                             std::to_string(size) + " bytes");
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    if (zip_fclose(file) != 0) return MakeError("entry '" + name + "' is damaged");
    if (out.size() != size) return MakeError("entry '" + name + "' is damaged: it is shorter than it states");
    return out;
}

Result<std::vector<std::uint8_t>> WriteZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return MakeError(ErrorText(&error));
    zip_source_keep(target);  // the archive's close would free it; we still read it afterwards
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        return MakeError(ErrorText(&error));
    }
    // Ends a failed write: drops the archive unwritten, then releases the reference kept above.
    // `why` is an own string, so it survives the discard even when built from the archive's error
    // text.
    auto fail = [&](std::string why) -> Result<std::vector<std::uint8_t>> {
        zip_discard(archive);
        zip_source_free(target);
        zip_error_fini(&error);
        return MakeError(std::move(why));
    };
    for (const auto& [name, data] : entries) {
        // The entry's data is not copied. libzip reads it during zip_close, so `entries` must stay
        // unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!source) return fail("cannot add '" + name + "': " + zip_strerror(archive));
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source just when the add succeeds; on failure it has to
            // be freed here.
            zip_source_free(source);
            return fail("cannot add '" + name + "': " + zip_strerror(archive));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_file_set_mtime(archive, at, kEntryTime, 0) != 0 ||
            zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0)
            return fail("cannot set up '" + name + "': " + zip_strerror(archive));
    }
    // Entries are compressed and written at this point. A failed close leaves the archive open, so
    // fail() may still discard it; after a successful one the archive is gone and fail() must not
    // be called.
    if (zip_close(archive) != 0) {
        std::string why = zip_strerror(archive);
        return fail("cannot write the archive: " + why);
    }
    std::vector<std::uint8_t> out;
    if (zip_source_open(target) != 0) {
        zip_source_free(target);
        return MakeError("cannot read the written archive");
    }
    // Finds the size by seeking to the end, then rewinds for the read.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const zip_int64_t read = out.empty() ? 0 : zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    // Also catches a failed tell: a size of -1 leaves `out` empty and `read` at 0, which differs
    // from -1.
    if (read != size) return MakeError("cannot read the written archive");
    return out;
}

}  // namespace engine::bundles

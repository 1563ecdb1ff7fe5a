/*
 * Helpers that share no state, so they can be called in any order. Most read a file or a string
 * and answer through the return value: a failure comes back as an error result, false or nullopt.
 * AddCloudSlotData is the one that changes its argument: it looks up or creates the slot in the
 * caller's list and hands the new record to that slot, which also marks itself as not synced.
 */
#include "cloudsave/CloudSave/CloudSaveTools.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/crypto/Digest.h"
#include "framework/Tools/QorDebug.h"
#include "services/account/AWS/AWSConfiguration.h"

namespace Qor::Core::CloudSave {

engine::Result<std::string> CloudSaveTools::GetFileChecksum(const std::string& filePath) {
    const std::string failed = "Unable to checksum " + filePath + ": ";
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return engine::MakeError(failed + std::strerror(errno));
    // In chunks: a save slot file is read without holding it whole.
    engine::crypto::Digest digest(engine::crypto::DigestKind::Md5);
    std::array<char, 64 * 1024> chunk{};
    // The last read normally comes up short and sets both the end and fail flags, yet gcount still
    // holds its bytes, so they are digested before the loop tests the stream again. A file of 100
    // KiB gives 65536 bytes, then 36864. An empty file adds nothing and gets the digest of empty
    // input.
    while (in) {
        in.read(chunk.data(), chunk.size());
        if (in.gcount() > 0) digest.Update(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Only bad() tells a real read error here: the fail flag is also set by reaching the end, so
    // testing that one would reject every file.
    if (in.bad()) return engine::MakeError(failed + "read error");
    auto bytes = digest.Final();
    if (!bytes) return engine::MakeError(failed + bytes.error());
    return engine::crypto::ToHex(bytes.value());
}

bool CloudSaveTools::IsFileBinary(const std::string& filePath, int requiredConsecutiveNul) {
    constexpr int kMaxCharacters = 5000;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    // Room for 5000 characters of at most 4 bytes each, in UTF-8 or as UTF-16 surrogate pairs, and
    // a 3-byte mark: 20003 bytes.
    std::string bytes(kMaxCharacters * 4 + 3, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was read; otherwise the zero filling behind a short file would count as NUL
    // characters.
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    std::size_t at = 0;
    int unitSize = 1;  // UTF-8
    bool bigEndian = false;
    // A mark is stepped over and not counted. Without one the bytes are taken as UTF-8, so ASCII
    // text in unmarked UTF-16 shows a zero in every second byte, a run of just 1.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        at = 3;
    } else if (bytes.rfind("\xFF\xFE", 0) == 0) {
        at = 2, unitSize = 2;
    } else if (bytes.rfind("\xFE\xFF", 0) == 0) {
        at = 2, unitSize = 2, bigEndian = true;
    }
    int characters = 0, nuls = 0;
    while (at < bytes.size() && characters < kMaxCharacters) {
        bool isNul = false;
        if (unitSize == 1) {
            // Only a lead of 0xC0 or more takes continuation bytes with it: C3 A9 is one
            // character, while a stray A9 counts as one by itself.
            const auto lead = static_cast<unsigned char>(bytes[at]);
            isNul = lead == 0;
            // One character: its lead byte and the continuation bytes after it.
            ++at;
            while (at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80 && lead >= 0xC0) ++at;
        } else {
            // An odd byte at the end is half a unit and ends the scan.
            if (at + 1 >= bytes.size()) break;
            const unsigned unit = bigEndian ? (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1])
                                            : (static_cast<unsigned char>(bytes[at + 1]) << 8) | static_cast<unsigned char>(bytes[at]);
            isNul = unit == 0;
            // A high surrogate takes the next unit along, so D83D DE00 is one character. The step
            // may pass the end of the bytes, which the loop condition catches.
            at += (unit >= 0xD800 && unit <= 0xDBFF) ? 4 : 2;
        }
        ++characters;
        // Any other character restarts the run. With a threshold of 2, the bytes 00 41 00 00 count
        // 1, 0, 1, 2 and return true at the fourth. A threshold of 0 or less is met by the first
        // character; an empty file is false for any threshold.
        nuls = isNul ? nuls + 1 : 0;
        if (nuls >= requiredConsecutiveNul) return true;
    }
    return false;
}

// An absent path stays absent and an empty one stays empty, so callers can still tell them apart.
std::optional<std::string> CloudSaveTools::ForceForwardSlashes(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    std::string out = *path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Both separators are refused on every platform. A NUL is refused too, because file calls taking C
// strings would stop at it and use a shorter name than the one checked.
bool CloudSaveTools::IsSafeFileName(const std::string& fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string::npos && fileName.find('\0') == std::string::npos;
}

void CloudSaveTools::AddCloudSlotData(CloudSlotList& list, const std::string& saveGUID, const std::string& fileName,
                                      const std::string& checksum, int slotIndex) {
    CloudSlotPtr slot;
    // The list holds shared pointers, so changes made through `slot` below reach the record in the
    // list.
    for (const CloudSlotPtr& s : list)
        if (s->SlotGUID == saveGUID) {
            slot = s;
            break;
        }
    if (!slot) {
        slot = std::make_shared<CloudSlotData>();
        slot->SlotGUID = saveGUID;
        list.push_back(slot);
    }
    slot->AddFileData(fileName, checksum);
    // -1 is a value of its own and is stored; anything lower means "leave it": with a stored index
    // of 3, passing -1 gives -1 and passing -2 keeps 3.
    if (slotIndex >= -1) slot->LocalSlotIndex = slotIndex;
}

std::optional<std::int64_t> CloudSaveTools::GetDateTimeFromFileName(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) {
        QorDebug::LogError("Cannot file file " + fileName);
        return std::nullopt;
    }
    std::tm tm{};
    std::istringstream text(std::filesystem::path(fileName).stem().string());
    text >> std::get_time(&tm, "%Y-%m-%d_%H-%M-%S");
    if (text.fail()) {
        QorDebug::LogError("Something went wrong while parsing datetime from the save file named: " + fileName);
        return std::nullopt;
    }
    // Days since 0001-01-01 of a proleptic Gregorian date, then ticks.
    const std::int64_t y = tm.tm_year + 1900 - 1, m = tm.tm_mon + 1, d = tm.tm_mday;
    static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = ((y + 1) % 4 == 0 && (y + 1) % 100 != 0) || (y + 1) % 400 == 0;
    // `y` is the number of full years before the date's own, hence y + 1 in the leap test. For
    // 2024-03-01: 2023 * 365 + 505 - 20 + 5 = 738885, plus 59 days before March, plus 1 for the
    // leap day, plus 0, gives 738945.
    const std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[m - 1] + (leap && m > 2 ? 1 : 0) + d - 1;
    const std::int64_t seconds = days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    // A tick is 100 ns, so 10 million make a second. No time zone is applied: the digits of the
    // name are counted as they stand.
    return seconds * 10'000'000;
}

std::string CloudSaveTools::ToString(const VelmoraNet::AWS::AWSConfiguration* c) {
    if (!c) return "No AWS configuration";
    std::ostringstream out;
    out << "IdentityId: " << c->IdentityId() << "\n"
        << "IdentityPoolId: " << c->IdentityPoolId() << "\n"
        << "S3BucketName: " << c->S3BucketName() << "\n"
        << "S3BucketRegion: " << c->S3BucketRegionName() << "\n"
        << "S3Client: " << (c->IsS3ClientInitialized() ? "created" : "none");
    return out.str();
}

}  // namespace Qor::Core::CloudSave

#include "play/Vor/MessageLog/MasterMessageCache.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/ui/Localization.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"

namespace Qor::Common {

namespace {

constexpr std::size_t kRoundsCapacity = 32;
constexpr std::size_t kPendingCapacity = 64;
constexpr std::size_t kLineCapacity = 512;

/// A signed 32-bit decimal: an optional minus sign and digits, nothing else.
std::optional<int> ParseInt(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Reads fields left to right; each read stops at (and consumes) one of the given delimiters.
class LineCursor {
public:
    explicit LineCursor(std::string_view line) : _line(line) {}

    /// The text up to the next delimiter; none when the line ends first.
    std::optional<std::string_view> Next(std::string_view delimiters) {
        if (_at > _line.size()) return std::nullopt;
        const std::size_t end = _line.find_first_of(delimiters, _at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view token = _line.substr(_at, end - _at);
        _last = _line[end];
        _at = end + 1;
        return token;
    }
    char LastDelimiter() const { return _last; }
    bool AtEnd() const { return _at == _line.size(); }

private:
    std::string_view _line;
    std::size_t _at = 1;  // after the "["
    char _last = 0;
};

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ec == std::errc() ? end : digits);
}

void BeginLine(std::string& sb, int index, int extraInfo, const std::string& key) {
    sb.clear();
    sb.reserve(kLineCapacity);
    sb += '[';
    AppendInt(sb, index);
    sb += '|';
    AppendInt(sb, extraInfo);
    sb += '|';
    sb += key;
    sb += '|';
}

}  // namespace

std::string MasterMessageCache::kFilePath() { return QorTools::GetWorkingDirectory().string() + "/SavedGame/Log"; }

void MasterMessageCache::Append(int index, LogMessage message) {
    if (s_allMessages.empty()) s_allMessages.reserve(kRoundsCapacity);
    if (s_pendingMessages.capacity() == 0) s_pendingMessages.reserve(kPendingCapacity);
    std::vector<LogMessage>& round = s_allMessages[index];
    if (round.capacity() == 0) round.reserve(kDayMessageStartingCapacity);
    round.push_back(std::move(message));
}

void MasterMessageCache::AddMessage(const Vor_LocalizationPacket* messagePacket, int index, int extraInfo) {
    std::optional<std::string> line = CompressMessage(messagePacket, index, extraInfo);
    if (!line) return;
    Append(index, {messagePacket->LocalizedValue, extraInfo});
    s_pendingMessages.push_back(std::move(*line));
}

void MasterMessageCache::AddMessage(const std::string& key, int index, int extraInfo) {
    // Memory and file agree: an empty key is neither logged nor written.
    std::optional<std::string> line = CompressKey(key, index, extraInfo);
    if (!line) return;
    Append(index, {engine::ui::Localization::Get(key), extraInfo});
    s_pendingMessages.push_back(std::move(*line));
}

std::optional<std::string> MasterMessageCache::CompressMessage(const Vor_LocalizationPacket* messagePacket, int index,
                                                               int extraInfo) {
    if (!messagePacket) return std::nullopt;
    const int count = messagePacket->UniqueArgCount();
    BeginLine(s_sb, index, extraInfo, messagePacket->KeyOrEmpty());
    AppendInt(s_sb, count);
    // A count outside 0 to 5 was shown as the bare key: no inserts to keep.
    if (count > 0 && count <= Vor_LocalizationPacket::kMaxInserts)
        for (const PacketInsertRecord& r : messagePacket->UsedRecords()) {
            s_sb += '|';
            AppendInt(s_sb, r.Filter);
            s_sb += '|';
            AppendInt(s_sb, r.IntData);
            s_sb += '|';
            s_sb += r.StringData;
            s_sb += '|';
            AppendInt(s_sb, r.ExtraData);
        }
    s_sb += "]\n";
    return s_sb;
}

std::optional<std::string> MasterMessageCache::CompressKey(const std::string& messageKey, int index, int extraInfo) {
    if (messageKey.empty()) return std::nullopt;
    BeginLine(s_sb, index, extraInfo, messageKey);
    s_sb += "0]\n";
    return s_sb;
}

void MasterMessageCache::OpenLogStream(const std::string& filePath, bool append) {
    if (s_fs) {
        DebugBehaviour::LogError("Cannot open stream while another stream is currently open");
        return;
    }
    const std::filesystem::path path(filePath);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream stream(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!stream) {
        DebugBehaviour::LogError("Unable to open the message log " + filePath +
                                 (ec ? ": " + ec.message() : std::string()));
        return;
    }
    // A fresh log: lines pending from an earlier one do not belong in it.
    if (!append) s_pendingMessages.clear();
    s_fs = std::move(stream);
    s_openPath = filePath;
}

bool MasterMessageCache::WriteToStream(std::ofstream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(stream);
}

void MasterMessageCache::FlushLogStream() {
    // Without a stream (closed for an upload) the lines wait for the next flush.
    if (!s_fs) return;
    std::string all;
    for (const std::string& line : s_pendingMessages) all += line;
    if (!WriteToStream(*s_fs, all) || !s_fs->flush()) {
        DebugBehaviour::LogError("Unable to write the message log " + s_openPath);
        s_fs->clear();
        return;
    }
    s_pendingMessages.clear();
}

void MasterMessageCache::CloseLogStream() {
    FlushLogStream();
    s_allMessages.clear();
    if (!s_fs) return;
    s_fs->close();
    s_fs.reset();
    s_openPath.clear();
}

int MasterMessageCache::GetMessageCount(int index) {
    const auto it = s_allMessages.find(index);
    return it == s_allMessages.end() ? 0 : static_cast<int>(it->second.size());
}

const std::vector<LogMessage>* MasterMessageCache::GetMessages(int index) {
    const auto it = s_allMessages.find(index);
    return it == s_allMessages.end() ? nullptr : &it->second;
}

void MasterMessageCache::Clear() {
    s_allMessages.clear();
    s_pendingMessages.clear();
}

void MasterMessageCache::AppendLine(Rounds& rounds, const std::string& line, std::string_view source,
                                    std::size_t lineNumber) {
    engine::Result<LogEntry> entry = DecompressMessage(line);
    if (!entry) {
        DebugBehaviour::LogWarning("Skipped line " + std::to_string(lineNumber) + " of the message log " +
                                   std::string(source) + ": " + entry.error().message);
        return;
    }
    std::vector<LogMessage>& round = rounds[entry->Index];
    if (round.capacity() == 0) round.reserve(kDayMessageStartingCapacity);
    round.push_back({entry->ResolveLocalization(), entry->MessageExtraData});
}

std::optional<MasterMessageCache::Rounds> MasterMessageCache::ReadAllFromDisk(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) return std::nullopt;
    Rounds rounds;
    rounds.reserve(kRoundsCapacity);
    std::string line;
    for (std::size_t number = 1; std::getline(file, line); ++number)
        if (!line.empty()) AppendLine(rounds, line, filePath, number);
    return rounds;
}

void MasterMessageCache::Load(const std::string& filePath) {
    std::optional<Rounds> read = ReadAllFromDisk(filePath);
    if (!read) return;
    // Lines acknowledged while the stream was closed are not in the file yet: they follow the
    // rounds read and are written at the next flush.
    for (std::size_t i = 0; i < s_pendingMessages.size(); ++i) {
        std::string line = s_pendingMessages[i];
        if (!line.empty() && line.back() == '\n') line.pop_back();
        AppendLine(*read, line, "pending lines", i + 1);
    }
    s_allMessages = std::move(*read);
    if (s_pendingMessages.capacity() == 0) s_pendingMessages.reserve(kPendingCapacity);
}

void MasterMessageCache::Reload(const std::string& filePath) {
    FlushLogStream();
    CloseLogStream();
    isLogStreamOpen = false;
    Load(filePath);
    OpenLogStream(filePath, true);
    isLogStreamOpen = true;
}

engine::Result<LogEntry> MasterMessageCache::DecompressMessage(std::string_view line) {
    if (line.empty() || line.front() != '[') return engine::MakeError("it does not begin with \"[\"");
    if (line.back() != ']') return engine::MakeError("it does not end with \"]\"");
    LineCursor cursor(line);
    const auto number = [](std::optional<std::string_view> token) {
        return token ? ParseInt(*token) : std::nullopt;
    };
    const std::optional<int> round = number(cursor.Next("|"));
    const std::optional<int> extra = number(cursor.Next("|"));
    const std::optional<std::string_view> key = cursor.Next("|");
    const std::optional<int> count = number(cursor.Next("|]"));
    if (!round || !extra || !key || !count) return engine::MakeError("its round, extra, key or count is missing");

    const bool hasInserts = *count > 0 && *count <= Vor_LocalizationPacket::kMaxInserts;
    LogEntry entry(hasInserts ? *count : 0);
    entry.Index = *round;
    entry.MessageExtraData = *extra;
    entry.MessageKey = std::string(*key);
    entry.ArgCount = *count;
    if (!hasInserts) {
        // Any other count was shown as its bare key: whatever follows is not read.
        if (*count == 0 && !cursor.AtEnd()) return engine::MakeError("text follows a count of 0");
        return entry;
    }
    if (cursor.LastDelimiter() != '|') return engine::MakeError("its inserts are missing");
    for (int i = 0; i < *count; ++i) {
        const std::optional<int> filter = number(cursor.Next("|"));
        const std::optional<int> value = number(cursor.Next("|"));
        const std::optional<std::string_view> text = cursor.Next("|");
        const std::optional<int> insertExtra = number(cursor.Next(i + 1 < *count ? "|" : "]"));
        if (!filter || !value || !text || !insertExtra)
            return engine::MakeError("insert " + std::to_string(i) + " is cut short or malformed");
        const auto at = static_cast<std::size_t>(i);
        entry.InsertTypes[at] = *filter;
        entry.IntInsertData[at] = *value;
        entry.StringInsertData[at] = std::string(*text);
        entry.ExtraData[at] = *insertExtra;
    }
    if (!cursor.AtEnd()) return engine::MakeError("text follows its last insert");
    return entry;
}

std::string MasterMessageCache::GetToken(std::string_view message, std::size_t startIndex, char delimiter) {
    return GetToken(message, startIndex, delimiter, delimiter);
}

std::string MasterMessageCache::GetToken(std::string_view message, std::size_t startIndex, char delimiter1,
                                         char delimiter2) {
    if (startIndex >= message.size()) return std::string();
    const char delimiters[] = {delimiter1, delimiter2};
    const std::size_t end = message.find_first_of(std::string_view(delimiters, 2), startIndex);
    return std::string(message.substr(startIndex, end == std::string_view::npos ? std::string_view::npos : end - startIndex));
}

}  // namespace Qor::Common

/*
 * Turns CSV text into rows in one pass over the bytes, with `quoted` choosing between two sets of
 * rules. Characters gather in `field`, endField moves it to `row`, and endRow moves that to
 * `rows`. The first malformed quote ends the parse with an error and no rows.
 */
#include "engine/ui/Csv.h"

namespace engine::ui {

Result<std::vector<CsvRow>> ParseCsv(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted (so an empty one still counts)
    bool rowHasData = false;
    int line = 1, quoteLine = 0;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    // Closes the last field first, so `a,` gives two fields. A lone comma is a row of two empty
    // fields, kept by the size test.
    auto endRow = [&] {
        endField();
        // A line with nothing on it is not a row.
        if (rowHasData || row.size() > 1) rows.push_back(std::move(row));
        row.clear();
        rowHasData = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // `"a""b"` yields `a"b`; the extra ++i skips the second quote of the pair.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                if (!field.empty() || wasQuoted)
                    return MakeError("line " + std::to_string(line) + ": a quote inside an unquoted field");
                quoted = wasQuoted = rowHasData = true;
                quoteLine = line;
                break;
            case ',': endField(); break;
            case '\r':
                // A lone \r falls through and ends the row itself.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;  // the \n ends the row
                [[fallthrough]];
            case '\n':
                endRow();
                ++line;
                break;
            default:
                if (wasQuoted) return MakeError("line " + std::to_string(line) + ": text after a closing quote");
                field += c;
                rowHasData = true;
                break;
        }
    }
    if (quoted) return MakeError("line " + std::to_string(quoteLine) + ": a quote that is never closed");
    // Text without a final line break still yields its last row; after a final break nothing is
    // pending, so no extra row appears.
    if (!field.empty() || wasQuoted || !row.empty()) endRow();
    return rows;
}

}  // namespace engine::ui

/*
 * Scans the first column of the CSV files under the content folder's localization tree for keys
 * that clash with the message log's own syntax. It needs no database: the files are read afresh in
 * path order, and each clash becomes a problem naming the file and row.
 */
#include "tools/vor-content-check/MessageChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Csv.h"

namespace ContentCheck {

namespace fs = std::filesystem;

void CheckMessageLogKeys(Context& ctx) {
    const fs::path folder = ctx.content() / "localization";
    if (!fs::is_directory(folder)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(ctx.content()).generic_string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto rows = engine::ui::ParseCsv(text.str());
        if (!rows) continue;  // the text-key check reports tables that do not parse
        // Starts past the header row. Reported rows count from 1, so index 1 is shown as "row 2".
        for (std::size_t i = 1; i < rows.value().size(); ++i) {
            const auto& row = rows.value()[i];
            if (row.empty()) continue;
            const std::string& key = row[0];
            if (key.starts_with('('))
                ctx.Report(name, "row " + std::to_string(i + 1), "key",
                           "text key '" + key + "' begins with \"(\", which the message log reads as a placeholder");
            // Tested apart from the leading bracket, so a key such as "(a|b" is reported twice,
            // once for each reason.
            if (key.find_first_of("|]\r\n") != std::string::npos)
                ctx.Report(name, "row " + std::to_string(i + 1), "key",
                           "text key '" + key + "' holds \"|\", \"]\" or a line break, which break a message log line");
        }
    }
}

}  // namespace ContentCheck

#pragma once
// The content check: loads the content database and every scene, template and data asset of the
// built-in resources and of the content folder as vor would, and lists every problem it finds.
// One list of checks (Checks.cpp); each content feature adds its own there.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class VorDatabase;

namespace ContentCheck {

/// One problem: "file: record or object path: field: problem".
struct Problem {
    std::string file;
    std::string where;
    std::string field;
    std::string problem;
    std::string ToString() const;
};

/// What the checks read, and where they report.
class Context {
public:
    Context(std::filesystem::path resources, std::filesystem::path content)
        : _resources(std::move(resources)), _content(std::move(content)) {}

    const std::filesystem::path& resources() const { return _resources; }
    const std::filesystem::path& content() const { return _content; }
    /// The database; null when it could not be read at all.
    const VorDatabase* db() const { return _db; }
    void SetDatabase(const VorDatabase* db) { _db = db; }
    /// The database file as messages name it.
    static constexpr const char* kDatabaseFile = "Database/VorDatabase.json";

    void Report(std::string file, std::string where, std::string field, std::string problem) {
        _problems.push_back({std::move(file), std::move(where), std::move(field), std::move(problem)});
    }
    /// A problem of a database record.
    void ReportRecord(std::string where, std::string field, std::string problem) {
        Report(kDatabaseFile, std::move(where), std::move(field), std::move(problem));
    }
    const std::vector<Problem>& problems() const { return _problems; }

private:
    std::filesystem::path _resources;
    std::filesystem::path _content;
    const VorDatabase* _db = nullptr;
    std::vector<Problem> _problems;
};

struct Check {
    const char* name;
    std::function<void(Context&)> run;
};

/// Every check, in the order they run. The first loads the database; the rest read it.
const std::vector<Check>& AllChecks();

/// Runs every check over the two folders; gives the problems found, in order.
std::vector<Problem> Run(const std::filesystem::path& resources, const std::filesystem::path& content);

}  // namespace ContentCheck

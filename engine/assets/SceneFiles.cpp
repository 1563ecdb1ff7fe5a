/*
 * Turns scene names into files, files into parsed tapes, and tapes into game objects, for scenes
 * loaded at once or in the background. A load at once locates the file, then reads, parses and
 * builds it in the builder. A background load reads and parses on a pool thread, returns to the
 * main thread, leaves the result in a shared slot and calls LoadScene, whose builder takes it from
 * there. The scene index and the slot are plain statics without a lock. InstallSceneFiles connects
 * both routes to the scene manager.
 */
#include "engine/assets/SceneFiles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "engine/assets/Loaders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/detail/Internal.h"
#include "engine/assets/detail/JsonTape.h"
#include "engine/assets/detail/TreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/threads/Task.h"
#include "engine/threads/ThreadPool.h"

namespace engine::assets {
namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kTemplateSuffix = ".template.json";

std::string_view TextOf(const AssetSource& source) {
    return {reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()};
}

Result<std::shared_ptr<const detail::JsonTape>> ParseTape(std::string_view text, const std::string& file) {
    auto tape = detail::JsonTape::Parse(text, file);
    if (!tape) return tape.error();
    return std::make_shared<const detail::JsonTape>(std::move(tape).value());
}

template <class F>
Result<std::shared_ptr<F>> FromTextWith(std::string_view text, std::string file, std::string_view suffix) {
    auto tape = ParseTape(text, file);
    if (!tape) return tape.error();
    // Taken before `file` is moved from on the next line: "Scenes/Hall.scene.json" gives "Hall".
    std::string name = detail::AssetNameOf(file, suffix);
    return std::make_shared<F>(std::move(name), std::move(file), std::move(tape).value());
}

// Scene names map to files by a scan of the resource folder, refreshed when a name is not found
// (files may be added while the program runs, as tests do).
struct SceneIndex {
    std::filesystem::path root;
    std::map<std::string, std::string> byName;  ///< "TitleScreen" -> "Scenes/TitleScreen.scene.json"

    void Scan(const std::filesystem::path& folder) {
        root = folder;
        byName.clear();
        std::vector<std::string> found;
        std::error_code ec;
        // With the error_code forms a missing folder gives an empty index instead of throwing. A
        // bad entry is skipped alone, because increment sets ec afresh before the loop condition
        // reads it; a failed increment ends the scan with the files found so far.
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string rel = std::filesystem::relative(it->path(), folder, ec).generic_string();
            if (!ec && rel.size() > kSceneSuffix.size() && rel.ends_with(kSceneSuffix)) found.push_back(rel);
        }
        std::sort(found.begin(), found.end());  // the first in path order wins a shared name
        for (const std::string& file : found) byName.emplace(detail::AssetNameOf(file, kSceneSuffix), file);
    }
};

SceneIndex& Index() {
    static SceneIndex index;
    return index;
}

struct SceneLocation {
    std::filesystem::path root;
    std::string file;  ///< relative to root: "Scenes/TitleScreen.scene.json"
};

/// Where the scene file of a scene name ("TitleScreen") or path ("Scenes/TitleScreen") is.
std::optional<SceneLocation> LocateScene(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const auto root = Resources::Root();
    if (name.find('/') != std::string::npos) {
        // Both "Scenes/Hall" and "Scenes/Hall.scene.json" become "Scenes/Hall" here, so the path
        // check sees one form and the suffix is added back just once.
        std::string path = name.ends_with(kSceneSuffix) ? name.substr(0, name.size() - kSceneSuffix.size()) : name;
        if (!detail::CheckResourcePath(path).empty()) return std::nullopt;
        std::error_code ec;
        std::string file = path + std::string(kSceneSuffix);
        if (!std::filesystem::is_regular_file(root / file, ec)) return std::nullopt;
        return SceneLocation{root, file};
    }
    auto& index = Index();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first try uses the index as it is unless the root has changed; the second rescans,
        // which picks up files added since. A name with no file therefore costs a walk of the
        // whole folder on each lookup.
        if (attempt == 1 || index.root != root) index.Scan(root);
        std::error_code ec;
        if (auto it = index.byName.find(name);
            it != index.byName.end() && std::filesystem::is_regular_file(root / it->second, ec))
            return SceneLocation{root, it->second};
    }
    return std::nullopt;
}

/// Reads and parses a scene file; any thread.
Result<std::shared_ptr<const SceneFile>> ReadSceneFile(const SceneLocation& at, AsyncOperation* progress = nullptr) {
    auto bytes = detail::ReadWholeFile(at.root / at.file);
    if (!bytes) return MakeError(at.file + ": " + bytes.error().message);
    if (progress) progress->SetProgress(0.5f);
    const auto& data = bytes.value();
    auto file = SceneFile::FromText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), at.file);
    if (!file) return file.error();
    if (progress) progress->SetProgress(0.9f);
    return std::shared_ptr<const SceneFile>(std::move(file).value());
}

// The file an asynchronous load read and parsed, handed to the builder that LoadScene calls.
struct Prepared {
    std::string name;
    Result<std::shared_ptr<const SceneFile>> file = MakeError("not read");
};
// Holds a parsed file for the length of one LoadScene call: LoadSceneFileAsync fills and clears
// it, BuildNamedScene takes from it.
std::optional<Prepared>& PreparedSlot() {
    static std::optional<Prepared> slot;
    return slot;
}

Result<void> BuildNamedScene(const std::string& name, const SceneLocation& at) {
    Result<std::shared_ptr<const SceneFile>> file = MakeError("not read");
    // The name must match, so another scene built meanwhile reads its own file. The slot is
    // emptied before the build starts, so a second build of this name won't find a moved-from
    // result.
    if (auto& slot = PreparedSlot(); slot && slot->name == name) {
        file = std::move(slot->file);
        slot.reset();
    } else {
        file = ReadSceneFile(at);
    }
    if (!file) return file.error();
    auto errors = BuildSceneObjects(*file.value());
    if (errors.empty()) return {};
    return MakeError(Summarize(errors));
}

class SceneFileLoad final : public AsyncOperation {};

// Returns null, with nothing queued, when no file has this name. A file that is found but fails to
// read or parse still gets an operation; the error travels in Prepared to the builder.
std::shared_ptr<AsyncOperation> LoadSceneFileAsync(const std::string& name, LoadSceneMode mode) {
    auto at = LocateScene(name);
    if (!at) return nullptr;
    auto op = std::make_shared<SceneFileLoad>();
    // The captures are copies because the task can outlive this call; holding op also keeps the
    // raw progress pointer valid.
    ThreadPool::Queue([op, name, mode, at = *at] {
        Prepared prepared{name, ReadSceneFile(at, op.get())};
        RunOnMainThread([op, mode, prepared = std::move(prepared)]() mutable {
            // Read and parsed; a held load builds the scene once activation is allowed.
            SceneManager::ActivateWhenAllowed(op, [op, mode, prepared = std::move(prepared)]() mutable {
                // Copied first, as the next line moves `prepared` away while LoadScene still needs
                // the name.
                const std::string sceneName = prepared.name;
                PreparedSlot() = std::move(prepared);
                (void)SceneManager::LoadScene(sceneName, mode);  // failures are logged by the scene manager
                // If LoadScene returned without running the builder, the file is still here, and a
                // later load of the same name would get it.
                PreparedSlot().reset();
                op->Complete();
            });
        });
    });
    return op;
}

}  // namespace

namespace detail {

// For both file kinds, prepare does the parsing and build only wraps the finished tape with its
// name and file.
void RegisterTreeFileLoaders() {
    RegisterLoader(Loader<SceneFile, std::shared_ptr<const JsonTape>>{
        .extensions = {std::string(kSceneSuffix)},
        .cache = false,  // a scene is built once a load; keeping its parsed text would only hold memory
        .prepare = [](AssetSource&& source) { return ParseTape(TextOf(source), source.info.file); },
        .build = [](std::shared_ptr<const JsonTape>&& tape, const AssetInfo& info) -> Result<std::shared_ptr<SceneFile>> {
            return std::make_shared<SceneFile>(AssetNameOf(info.file, kSceneSuffix), info.file, std::move(tape));
        },
    });
    RegisterLoader(Loader<Template, std::shared_ptr<const JsonTape>>{
        .extensions = {std::string(kTemplateSuffix)},
        .cache = true,
        .prepare = [](AssetSource&& source) { return ParseTape(TextOf(source), source.info.file); },
        .build = [](std::shared_ptr<const JsonTape>&& tape, const AssetInfo& info) -> Result<std::shared_ptr<Template>> {
            return std::make_shared<Template>(AssetNameOf(info.file, kTemplateSuffix), info.file, std::move(tape));
        },
    });
}

}  // namespace detail

TreeFile::TreeFile(std::string name, std::string file, std::shared_ptr<const detail::JsonTape> tape)
    : name_(std::move(name)), file_(std::move(file)), tape_(std::move(tape)) {}
TreeFile::~TreeFile() = default;

Result<std::shared_ptr<SceneFile>> SceneFile::FromText(std::string_view text, std::string file) {
    return FromTextWith<SceneFile>(text, std::move(file), kSceneSuffix);
}

Result<std::shared_ptr<Template>> Template::FromText(std::string_view text, std::string file) {
    return FromTextWith<Template>(text, std::move(file), kTemplateSuffix);
}

void InstallSceneFiles() {
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<SceneBuilder> {
        auto at = LocateScene(name);
        if (!at) return std::nullopt;
        // The location found now is kept in the builder, so the name isn't looked up again when it
        // runs.
        return SceneBuilder([name, at = *at](Scene&) { return BuildNamedScene(name, at); });
    });
    SceneManager::SetAsyncSceneLoader(LoadSceneFileAsync);
}

std::vector<LoadError> BuildSceneObjects(const TreeFile& file) {
    detail::TreeBuilder builder(file);
    builder.Build(nullptr);
    // Logged once here; the scene builders only return a summary.
    detail::LogErrors(builder.errors());
    return builder.errors();
}

// The builder shares ownership of the parsed file, so it can outlive the caller's handle and run
// more than once. A null file becomes an error when the builder runs, not here.
SceneBuilder MakeSceneBuilder(std::shared_ptr<const SceneFile> file) {
    return [file = std::move(file)](Scene&) -> Result<void> {
        if (!file) return MakeError("no scene file");
        auto errors = BuildSceneObjects(*file);
        if (errors.empty()) return {};
        return MakeError(Summarize(errors));
    };
}

}  // namespace engine::assets

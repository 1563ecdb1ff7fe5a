// The list of content checks. Each reads the database (loaded by the first) or the files of the
// two folders and reports what vor would trip over.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Loaders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Globals.h"
#include "engine/fsm/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Csv.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorTools.h"
#include "session/Models/ContentRef.h"
#include "session/Models/Cutscene.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Cutscene/Vor_CutsceneController.h"
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"
#include "session/Vor/VariantScenes.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_ScenarioController.h"
#include "tools/vor-content-check/ActionChecks.h"
#include "tools/vor-content-check/ContentCheck.h"
#include "tools/vor-content-check/MessageChecks.h"
#include "tools/vor-content-check/PuzzleChecks.h"

namespace fs = std::filesystem;

namespace ContentCheck {
namespace {

// Gives the whole file as bytes, or nullopt when it cannot be opened. Binary mode keeps line ends
// as they are stored. An empty file gives an empty string, not nullopt, so callers pass it to the
// parser instead of reporting it as unreadable.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on the path text alone, without touching the disk, and gives forward slashes on every
// platform. CheckDataAssets relies on that when it compares the result with kDatabaseFile, which
// is written with "/".
std::string Relative(const fs::path& path, const fs::path& root) { return path.lexically_relative(root).generic_string(); }

/// The files under `root` whose names end in `suffix`, in path order.
std::vector<fs::path> FilesEndingIn(const fs::path& root, std::string_view suffix) {
    std::vector<fs::path> out;
    // A missing folder counts as one without files; the iterator below would throw on it.
    if (!fs::is_directory(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

void ReportLoadErrors(Context& ctx, const std::vector<engine::assets::LoadError>& errors) {
    for (const auto& e : errors) ctx.Report(e.file, e.objectPath, e.field, e.message);
}

/// Resolves the record names read while `collector` lived.
void ResolveCollected(Context& ctx, const ContentRefBase::Collector& collector) {
    // The collector gives pointers, so callers run this while the objects built under it still
    // exist. CheckTemplates, for one, calls it before DestroyImmediate.
    for (const ContentRefBase* ref : collector.refs()) {
        // Without a database each collected name is reported on its own, so a failed database load
        // shows up again for every reference.
        if (!ctx.db()) {
            ctx.Report(ref->file(), ref->objectPath(), ref->field(), "no content database to resolve '" + ref->targetName() + "'");
            continue;
        }
        if (std::string why = ref->ResolveIn(*ctx.db()); !why.empty())
            ctx.Report(ref->file(), ref->objectPath(), ref->field(), why);
    }
}

// Passes the records to f by reference and steps over null entries, so the callbacks in the checks
// below need no null test of their own.
template <class T, class F>
void ForEach(const RecordArray<T>& records, F f) {
    for (const auto& r : records)
        if (r) f(*r);
}

// --- the database and its records ---

std::unique_ptr<VorDatabase> s_database;

void LoadDatabase(Context& ctx) {
    // The old database is dropped and the context cleared before reading, so that a failure below
    // leaves db() null and the checks over its records return early. s_database owns the records
    // because the context keeps just a raw pointer, which later checks go on using after this
    // function returns.
    s_database.reset();
    ctx.SetDatabase(nullptr);
    const fs::path file = ctx.resources() / Context::kDatabaseFile;
    auto text = ReadFile(file);
    if (!text) return ctx.Report(Context::kDatabaseFile, "", "", "cannot be read");
    auto db = VorDatabase::FromText(*text, Context::kDatabaseFile);
    if (!db) return ctx.Report(Context::kDatabaseFile, "", "", db.error().message);
    s_database = std::move(db).value();
    ctx.SetDatabase(s_database.get());
    // Errors in single records do not discard the database: it is already set, and the later
    // checks work on what did load.
    ReportLoadErrors(ctx, s_database->loadErrors());
}

void CheckCoreBox(Context& ctx) {
    if (ctx.db() && !ctx.db()->GetProductByCode(ProductModel::kCoreBoxCode))
        ctx.ReportRecord("", "_products", "no product has the core box's code \"QUV20\"");
}

// Compares the key with its own upper-case form: "ROOM_1" is unchanged and passes, "Room_1" turns
// into "ROOM_1" and fails. Characters without case, such as digits, make no difference. The root
// locale keeps the answer independent of the machine's language; Turkish rules would turn "i" into
// a dotted capital.
bool IsUpperCase(const std::string& key) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(key);
    icu::UnicodeString upper = text;
    upper.toUpper(icu::Locale::getRoot());
    return text == upper;
}

void CheckRooms(Context& ctx) {
    if (!ctx.db()) return;
    ForEach(ctx.db()->Rooms(), [&](const RoomModel& room) {
        if (room.Id() <= 0) ctx.ReportRecord(room.name(), "_id", "room ids must be above 0, not " + std::to_string(room.Id()));
        // An empty key is reported here as missing; the case test would let it pass, since an
        // empty string equals its upper-case form.
        if (room.Name.KeyOrEmpty().empty()) ctx.ReportRecord(room.name(), "Name", "a room needs a name key");
        else if (!IsUpperCase(room.Name.KeyOrEmpty()))
            ctx.ReportRecord(room.name(), "Name", "room key '" + room.Name.KeyOrEmpty() + "' must be upper case");
    });
}

void CheckVariants(Context& ctx) {
    if (!ctx.db()) return;
    ForEach(ctx.db()->Scenarios(), [&](const Scenario& scenario) {
        for (std::size_t i = 0; i < scenario.Variants().size(); ++i) {
            const ScenarioVariant* variant = scenario.Variants()[i].get();
            if (!variant || variant->name().empty()) continue;  // the loader reports a missing name
            const std::string field = "_variants[" + std::to_string(i) + "].name";
            const std::string& name = variant->name();
            // The name becomes part of a file name, so its characters are checked first and the
            // file is looked for only when they pass. For example "Night_2" passes and needs
            // scenarios/Night_2.scene.json, while "Night 2" stops at the space. Taking unsigned
            // char matters: isalnum is undefined for negative values, which bytes of UTF-8 text
            // can give where char is signed.
            if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
                ctx.ReportRecord(scenario.name(), field, "variant name '" + name + "' may hold only letters, digits and '_'");
            else if (!fs::is_regular_file(ctx.content() / "scenarios" / (name + ".scene.json")))
                ctx.ReportRecord(scenario.name(), field, "no scene scenarios/" + name + ".scene.json in the content folder");
        }
    });
}

/// Every text key a record holds, with the record and the field.
struct KeyUse {
    std::string record;
    std::string field;
    std::string key;
};

// Gathers the keys once with their owners, so that CheckTextKeys can test the same list against
// each text file and still name the record and field. Packets without a key are left out. A new
// record kind or text field has to be added here, or its keys go untested.
std::vector<KeyUse> TextKeys(const VorDatabase& db) {
    std::vector<KeyUse> keys;
    auto add = [&keys](const ContentRecord& r, std::string field, const LocalizationPacket& p) {
        if (p.Key) keys.push_back({r.name(), std::move(field), *p.Key});
    };
    ForEach(db.GetProducts(), [&](const ProductModel& p) {
        add(p, "_productName", p.ProductNamePacket());
        for (std::size_t i = 0; i < p.Scenarios().size(); ++i)
            add(p, "_scenarios[" + std::to_string(i) + "]", p.Scenarios()[i]);
    });
    ForEach(db.Investigators(), [&](const InvestigatorModel& r) { add(r, "Name", r.Name); });
    ForEach(db.Monsters(), [&](const MonsterModel& r) { add(r, "Name", r.Name); });
    ForEach(db.Items(), [&](const ItemModel& r) { add(r, "Name", r.Name); });
    ForEach(db.Rooms(), [&](const RoomModel& r) { add(r, "Name", r.Name); });
    ForEach(db.Tiles(), [&](const TileModel& r) { add(r, "Name", r.Name); });
    ForEach(db.Scenarios(), [&](const Scenario& r) {
        add(r, "Name", r.Name);
        add(r, "Description", r.Description);
        add(r, "_iconKey", r.IconKey());
    });
    return keys;
}

void CheckTextKeys(Context& ctx) {
    if (!ctx.db()) return;
    const fs::path folder = ctx.content() / "localization/main";
    const auto keys = TextKeys(*ctx.db());
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string().starts_with("Localization_"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // With no files the loop below does not run, so this single problem stands in for all the
    // missing keys.
    if (files.empty()) ctx.Report(Relative(folder, ctx.content()), "", "", "no \"Localization_\" text file");
    for (const fs::path& file : files) {
        const std::string name = Relative(file, ctx.content());
        auto text = ReadFile(file);
        auto rows = text ? engine::ui::ParseCsv(*text) : engine::Result<std::vector<engine::ui::CsvRow>>(engine::MakeError("cannot be read"));
        if (!rows) {
            ctx.Report(name, "", "", rows.error().message);
            continue;
        }
        // The first cell of a row is its key. Each file gets its own set and is tested against the
        // full list, so a key missing from two files is reported twice, once per file.
        std::set<std::string> present;
        for (const auto& row : rows.value())
            if (!row.empty()) present.insert(row[0]);
        for (const KeyUse& use : keys)
            if (!present.contains(use.key)) ctx.ReportRecord(use.record, use.field, "text key '" + use.key + "' is not in " + name);
    }
}

// An empty path means the record names no resource, which is not a problem here. The lookup takes
// the type T as well as the path, so callers have to name the type that the record's path stands
// for.
template <class T>
void CheckResource(Context& ctx, const ContentRecord& record, const std::string& field, const std::string& path,
                   const char* what) {
    if (path.empty()) return;
    if (!engine::assets::Resources::Exists<T>(path))
        ctx.ReportRecord(record.name(), field, std::string("no ") + what + " '" + path + "' in the built-in resources");
}

// Works out the asset type T from what Asset() returns, so callers pass the field alone. The call
// sits inside decltype, which is never evaluated: the const_cast only lets a non-const Asset() be
// named on a const field, and nothing is loaded or changed.
template <class R>
void CheckRuntimeAsset(Context& ctx, const ContentRecord& record, const std::string& field, const R& asset,
                       const char* what) {
    if (!asset.HasPath()) return;
    using T = std::remove_pointer_t<decltype(const_cast<R&>(asset).Asset())>;
    CheckResource<T>(ctx, record, field, R::GetTrimmedPath(asset.Path), what);
}

void CheckBuiltInPaths(Context& ctx) {
    if (!ctx.db()) return;
    const VorDatabase& db = *ctx.db();
    ForEach(db.Investigators(), [&](const InvestigatorModel& r) {
        CheckResource<engine::Texture>(ctx, r, "name", r.ImagePath(), "portrait");
        CheckResource<engine::Texture>(ctx, r, "name", r.IconPath(), "portrait");
    });
    // Items and monsters both carry the FeatureModel fields, so both loops go through this; the
    // monster loop then adds its own picture and three machine templates.
    auto feature = [&](const FeatureModel& r) {
        CheckRuntimeAsset(ctx, r, "Image", r.Image, "picture");
        CheckRuntimeAsset(ctx, r, "_startFromTemplate", r.StartFromTemplate(), "machine template");
    };
    ForEach(db.Items(), [&](const ItemModel& r) { feature(r); });
    ForEach(db.Monsters(), [&](MonsterModel& r) {
        feature(r);
        CheckResource<engine::Texture>(ctx, r, "name", r.ImagePath(), "monster picture");
        CheckRuntimeAsset(ctx, r, "_attack", r.Attack(), "machine template");
        CheckRuntimeAsset(ctx, r, "_evade", r.Evade(), "machine template");
        CheckRuntimeAsset(ctx, r, "_horror", r.Horror(), "machine template");
    });
    ForEach(db.MonsterTypes(), [&](MonsterType& r) {
        CheckRuntimeAsset(ctx, r, "_investigatorAttacks", r.InvestigatorAttacks(), "machine template");
    });
    ForEach(db.MythosEvents(), [&](const MythosEventModel& r) {
        CheckRuntimeAsset(ctx, r, "_mythosEventLogic", r.MythosEventLogic(), "machine template");
    });
    ForEach(db.GetProducts(), [&](const ProductModel& r) {
        if (auto path = r.ImagePath()) CheckResource<engine::Texture>(ctx, r, "ProductCode", *path, "product picture");
    });
    ForEach(db.Scenarios(), [&](const Scenario& r) { CheckRuntimeAsset(ctx, r, "Image", r.Image, "picture"); });
}

void CheckScenarioFiles(Context& ctx) {
    if (!ctx.db()) return;
    ForEach(ctx.db()->Scenarios(), [&](const Scenario& scenario) {
        // Id 12, for example, gives localization/languages/SCENARIO_12_LANGUAGE_SUPPORT.json. This
        // file goes by the id, so it is looked for even when the scenario has no name key.
        const std::string support = "localization/languages/SCENARIO_" + std::to_string(scenario.Id()) + "_LANGUAGE_SUPPORT.json";
        if (!fs::is_regular_file(ctx.content() / support))
            ctx.ReportRecord(scenario.name(), "_id", "no language-support asset " + support + " in the content folder");
        if (scenario.NameKey().empty()) return;
        const std::string texts = Qor::Common::PersistantGameObject::ScenarioLocalizationBundleName(scenario.NameKey()) +
                                  "/" + scenario.NameKey() + "_en.csv";
        if (!fs::is_regular_file(ctx.content() / texts))
            ctx.ReportRecord(scenario.name(), "Name", "no scenario text file " + texts + " in the content folder");
    });
}

// --- the machines' globals ---

/// The globals the game reads and writes: the built-in asset must declare each, with its kind
/// (vor declares the asset when it starts, so a scene's machine that names any other is reported
/// with the scenes).
void CheckMachineGlobals(Context& ctx) {
    using engine::fsm::VariableType;
    const std::string file = std::string(Vor_Globals::kMachineGlobalsAsset) + ".json";
    // Returning here gives one problem for a missing asset instead of one for each global in the
    // table.
    if (!fs::is_regular_file(ctx.resources() / file))
        return ctx.Report(file, "", "", "no data asset declaring the machines' globals in the built-in resources");
    const std::pair<const char*, VariableType> used[] = {
        {Vor_Globals::FsmGlobalVariableRound, VariableType::Int},
        {Vor_Globals::FsmGlobalVariablePlayerCount, VariableType::Int},
        {Vor_Globals::FsmGlobalVariableMonsterCount, VariableType::Int},
        {Vor_Globals::FsmGlobalVariableTotalThreat, VariableType::Int},
        {Vor_Globals::FsmGlobalVariableUnspentThreat, VariableType::Int},
        {Vor_Globals::FsmGlobalVariableAggression, VariableType::Int},
        {Vor_Globals::FsmGlobalVariableHorrorStep, VariableType::Bool},
        {Vor_Globals::FsmGlobalVariableFireBurning, VariableType::Bool},
    };
    for (const auto& [name, type] : used) {
        // The first lookup wants both name and kind to match. Only when it fails does the second
        // look by name alone, to tell a global of the wrong kind from one that is missing: if the
        // Int for the round were declared as a Bool, the message would name the kind it was
        // declared with.
        if (engine::fsm::Globals::Find(type, name)) continue;
        const engine::fsm::Variable* other = engine::fsm::Globals::Find(name);
        ctx.Report(file, "", "variables",
                   std::string("the game's global ") + engine::fsm::VariableTypeName(type) + " '" + name + "' is " +
                       (other ? "declared as " + other->KindName() : std::string("not declared")));
    }
}

// --- scenes, templates and data assets ---

/// Loads one scene file as the scene `sceneName` (in `mode`); with `report`, its load errors and
/// the record names that do not resolve are reported. False when it could not be read or loaded.
bool LoadSceneFile(Context& ctx, const fs::path& path, const fs::path& root, const std::string& sceneName,
                   engine::LoadSceneMode mode, bool report) {
    const std::string name = Relative(path, root);
    auto text = ReadFile(path);
    auto file = text ? engine::assets::SceneFile::FromText(*text, name)
                     : engine::Result<std::shared_ptr<engine::assets::SceneFile>>(engine::MakeError(name + ": cannot be read"));
    if (!file) {
        ctx.Report(name, "", "", file.error().message);
        return false;
    }
    std::shared_ptr<const engine::assets::SceneFile> scene = std::move(file).value();
    // The objects are made inside this builder, when LoadScene runs it. It holds its own share of
    // the parsed scene, which therefore outlives this function. Load errors are reported but the
    // builder still returns success, so a scene with bad fields stays loaded and its machines are
    // checked too.
    engine::SceneManager::RegisterScene(sceneName, [&ctx, scene, report, name](engine::Scene& built) -> engine::Result<void> {
        // Must exist before the objects are built, because it gathers just the record names read
        // during its lifetime.
        ContentRefBase::Collector collector;
        const auto errors = engine::assets::BuildSceneObjects(*scene);
        // Without `report` the scene is built and left as it is. CheckScenarioScenes uses this,
        // because CheckScenes has already reported on the same files.
        if (!report) return {};
        ReportLoadErrors(ctx, errors);
        ResolveCollected(ctx, collector);
        ReportAuthoring(ctx, name, built);
        return {};
    });
    if (auto loaded = engine::SceneManager::LoadScene(sceneName, mode); !loaded) {
        if (report) ctx.Report(name, "", "", loaded.error().message);
        return false;
    }
    return true;
}

void CheckScenes(Context& ctx) {
    std::vector<std::pair<fs::path, fs::path>> scenes;  // file, its root
    for (const fs::path& f : FilesEndingIn(ctx.resources(), ".scene.json")) scenes.emplace_back(f, ctx.resources());
    for (const fs::path& f : FilesEndingIn(ctx.content(), ".scene.json")) scenes.emplace_back(f, ctx.content());
    // The running number gives each file its own scene name, even where two files are named alike.
    // Single mode replaces the previous scene, so each file is checked by itself. Built-in scenes
    // come first, then those of the content folder, and messages name each relative to its own
    // root.
    int n = 0;
    for (const auto& [path, root] : scenes)
        LoadSceneFile(ctx, path, root, "vor-content-check " + std::to_string(n++), engine::LoadSceneMode::Single, true);
}

/// What the game expects of a variant's scenes, loaded together as the level loader loads them:
/// one story object with a machine, a machine on every node, and every spawn point on a map tile.
/// (Load errors and unresolved records are the scene check's.)
void CheckScenarioScenes(Context& ctx) {
    if (!ctx.db()) return;
    const fs::path folder = ctx.content() / "scenarios";
    const std::vector<fs::path> files = FilesEndingIn(folder, ".scene.json");
    ForEach(ctx.db()->Scenarios(), [&](const Scenario& scenario) {
        for (const auto& variant : scenario.Variants()) {
            if (!variant || variant->name().empty()) continue;
            std::map<std::string, std::string> fileOfScene;  // scene name -> file
            for (const fs::path& path : files) {
                const std::string relative = Relative(path, ctx.content());
                if (!IsVariantScene(relative, variant->name())) continue;
                const std::string sceneName = engine::bundles::SceneNameOfPath(path.filename().string());
                // The first scene that loads replaces those of the variant before; the others are
                // added beside it. The map fills only on success, so if the first file fails, the
                // next is still loaded as Single and no objects of the earlier variant mix into
                // the counts.
                const auto mode = fileOfScene.empty() ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
                if (LoadSceneFile(ctx, path, ctx.content(), sceneName, mode, false)) fileOfScene[sceneName] = relative;
            }
            if (fileOfScene.empty()) continue;  // the variants check reports a missing scene
            // The map is ordered by scene name, so this is the first by name, not the first
            // loaded. It stands for the whole variant where a problem has no file of its own or an
            // object's scene is not in the map.
            const std::string firstFile = fileOfScene.begin()->second;
            auto fileOf = [&](const engine::GameObject* go) {
                auto it = go->scene() ? fileOfScene.find(go->scene()->name()) : fileOfScene.end();
                return it != fileOfScene.end() ? it->second : firstFile;
            };
            const auto stories = engine::FindObjectsOfType<Vor_ScenarioController>(true);
            // Both none and several are problems. The loop below still looks at each story found,
            // so with two of them the count is reported, and each one without a machine as well.
            if (stories.size() != 1)
                ctx.Report(firstFile, "", "", "the variant " + variant->name() + " has " + std::to_string(stories.size()) +
                                                  " Vor_ScenarioController objects; it needs exactly one");
            for (const Vor_ScenarioController* story : stories)
                if (!story->GetComponent<engine::fsm::MachineComponent>())
                    ctx.Report(fileOf(story->gameObject()), QorTools::GetFullName(story->gameObject()), "",
                               "the story object has no state machine");
            for (const Vor_NodeBase* node : engine::FindObjectsOfType<Vor_NodeBase>(true))
                if (!node->GetComponent<engine::fsm::MachineComponent>())
                    ctx.Report(fileOf(node->gameObject()), QorTools::GetFullName(node->gameObject()), "", "the node has no state machine");
            for (const Vor_SpawnPoint* point : engine::FindObjectsOfType<Vor_SpawnPoint>(true)) {
                // A point at the top of the scene has no parent and fails just like one under
                // another kind of object. Only the direct parent counts; a tile further up does
                // not help.
                const engine::Transform* parent = point->transform()->parent();
                if (!parent || !parent->gameObject()->GetComponent<Vor_MapTile>())
                    ctx.Report(fileOf(point->gameObject()), QorTools::GetFullName(point->gameObject()), "",
                               "the spawn point's parent is not a map tile");
            }
        }
    });
}

void CheckTemplates(Context& ctx) {
    for (const fs::path& path : FilesEndingIn(ctx.resources(), ".template.json")) {
        const std::string name = Relative(path, ctx.resources());
        auto text = ReadFile(path);
        auto file = text ? engine::assets::Template::FromText(*text, name)
                         : engine::Result<std::shared_ptr<engine::assets::Template>>(engine::MakeError(name + ": cannot be read"));
        if (!file) {
            ctx.Report(name, "", "", file.error().message);
            continue;
        }
        ContentRefBase::Collector collector;
        auto built = engine::assets::InstantiateChecked(*file.value());
        ReportLoadErrors(ctx, built.errors);
        ResolveCollected(ctx, collector);
        // The root can be null after a failed build. Otherwise it is destroyed once its names are
        // resolved and its machines reported, so that templates do not pile up in the world and
        // turn up in later searches.
        if (built.root) {
            ReportAuthoring(ctx, name, *built.root);
            engine::DestroyImmediate(built.root);
        }
    }
}

/// Data assets: every other JSON file but the database (built-in ones by path, content ones as
/// their bundle gives them).
void CheckDataAssets(Context& ctx) {
    auto isDataAsset = [](const fs::path& p) {
        const std::string f = p.filename().string();
        return f.ends_with(".json") && !f.ends_with(".scene.json") && !f.ends_with(".template.json");
    };
    for (const auto& [root, fromBundle] : {std::pair{ctx.resources(), false}, std::pair{ctx.content(), true}}) {
        for (const fs::path& path : FilesEndingIn(root, ".json")) {
            const std::string name = Relative(path, root);
            // The database is left out only under the built-in root, where LoadDatabase reads it;
            // a content file with the same relative path is checked like the rest.
            if (!isDataAsset(path) || (!fromBundle && name == Context::kDatabaseFile)) continue;
            auto text = ReadFile(path);
            if (!text) {
                ctx.Report(name, "", "", "cannot be read");
                continue;
            }
            ContentRefBase::Collector collector;
            engine::assets::AssetSource source{{name, name}, std::vector<std::uint8_t>(text->begin(), text->end())};
            auto asset = engine::assets::LoadFromSource<engine::assets::DataAsset>(std::move(source));
            if (!asset) {
                ctx.Report(name, "", "", asset.error().message);
            } else {
                ReportLoadErrors(ctx, asset.value()->loadErrors());
                // Some data assets are machine templates, whose prototype machine is checked
                // directly. It is not looked up through an object, hence the empty path.
                if (const auto* machine = dynamic_cast<const engine::fsm::Template*>(asset.value().get()))
                    ReportAuthoring(ctx, name, "", machine->prototype());
            }
            ResolveCollected(ctx, collector);
        }
    }
}

// --- cutscenes ---

/// Every story screen has its template, and a narrated one its English clip in the narration
/// bundle of its scenario (the general one for the common screens, named "All_").
void CheckCutscenes(Context& ctx) {
    for (const auto& entry : kCutsceneNames) {
        if (entry.value == Cutscene::INVALID) continue;
        const std::string path = Vor_CutsceneController::GetPrefabResourcePathForCutscene(entry.value);
        const std::string file = path + ".template.json";
        auto loaded = engine::assets::Resources::TryLoad<engine::assets::Template>(path);
        if (!loaded) {
            ctx.Report(file, "", "", std::string("no template for the cutscene ") + std::string(entry.name));
            continue;
        }
        auto built = engine::assets::InstantiateChecked(*loaded.value());
        const Vor_CutsceneItem* item = built.root ? built.root->GetComponent<Vor_CutsceneItem>() : nullptr;
        if (!item) {
            ctx.Report(file, "", "", "no Vor_CutsceneItem on the template's root");
        } else if (!item->CutsceneAudioName.empty()) {
            const std::string name(entry.name);
            // The part of the name before the first "_" gives the narration folder, in lower case.
            // An entry called "Abc_Intro" with the audio name "Intro" needs audio/abc/en/Intro_EN,
            // as .ogg or .wav; one starting with "All_" looks in audio/general/en. A name without
            // "_" is used whole.
            std::string folder = name.starts_with("All_") ? "general" : name.substr(0, name.find('_'));
            std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::string clip = "audio/" + folder + "/en/" + item->CutsceneAudioName + "_EN";
            if (!fs::is_regular_file(ctx.content() / (clip + ".ogg")) && !fs::is_regular_file(ctx.content() / (clip + ".wav")))
                ctx.Report(file, built.root->name(), "CutsceneAudioName", "no English narration " + clip + " in the content folder");
        }
        if (built.root) engine::DestroyImmediate(built.root);
    }
}

}  // namespace

// The order matters. The database comes first because later checks read records through the
// context, and the texts are loaded before the scenes, where the first machines are checked. A new
// check has to go after the ones whose results it uses. The list is built on the first call and
// shared afterwards.
const std::vector<Check>& AllChecks() {
    static const std::vector<Check> checks = {
        {"database", LoadDatabase},
        {"core box", CheckCoreBox},
        {"rooms", CheckRooms},
        {"variants", CheckVariants},
        {"text keys", CheckTextKeys},
        {"built-in paths", CheckBuiltInPaths},
        {"scenario files", CheckScenarioFiles},
        {"machine globals", CheckMachineGlobals},
        {"texts for the actions' checks", LoadEnglishTexts},
        {"scenes", CheckScenes},
        {"scenario scenes", CheckScenarioScenes},
        {"templates", CheckTemplates},
        {"data assets", CheckDataAssets},
        {"cutscenes", CheckCutscenes},
        {"message log keys", CheckMessageLogKeys},
        {"puzzle layouts", CheckPuzzleLayouts},
    };
    return checks;
}

}  // namespace ContentCheck

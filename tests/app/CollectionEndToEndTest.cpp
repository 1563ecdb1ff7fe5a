// The collection menu through `vor` itself, in a scene of its own (the menu's template under an
// interface root, with a stand-in for the title's sub-menu): open it, switch the sample figure pack
// on and close it; the preference file holds 1 for the pack; a second run shows its tile as owned,
// and a third switches it off, which writes 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/app/RunVor.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kPack = "QUV21";

/// JSON text without its leading "//" comment lines.
nlohmann::json ReadCommentedJson(const fs::path& path) {
    std::ifstream in(path);
    std::string line, text;
    while (std::getline(in, line))
        if (!line.starts_with("//")) text += line + "\n";
    return nlohmann::json::parse(text);
}

/// Every object path of the template ("CollectionMenu/...") made to start at the interface root.
void UnderRoot(nlohmann::json& node, const std::string& key = "") {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) UnderRoot(v, k);
    } else if (node.is_array()) {
        for (auto& v : node) UnderRoot(v, key);
    } else if (node.is_string() && key != "name") {
        const std::string s = node.get<std::string>();
        if (s == "CollectionMenu" || s.starts_with("CollectionMenu/")) node = "UI Root/" + s;
    }
}

/// The scene: an interface root holding a "Collection" button (where the title's sub-menu has
/// it, at the centre) and the collection menu.
fs::path WriteScene(const fs::path& folder) {
    nlohmann::json menu = ReadCommentedJson(VOR_TEST_DATA "/../../resources/Templates/FrontEnd/CollectionMenu.template.json");
    nlohmann::json root = menu["objects"][0];
    UnderRoot(root);
    const nlohmann::json subMenu = {
        {"name", "SubMenu"},
        {"components",
         {{{"type", "UIRect"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"offsetMin", {-150, -30}}, {"offsetMax", {150, 30}}},
          {{"type", "UISprite"}, {"atlas", "Textures/FrontEnd/Sheet"}, {"spriteName", "Button"}, {"spriteType", "Sliced"}},
          {{"type", "UICollider"}},
          {{"type", "UIButton"},
           {"onClick", {{{"object", "UI Root/CollectionMenu"}, {"component", "MenuCollectionManager"}, {"method", "ShowCollectionMenu"}}}}}}}};
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "UI Root"},
           {"components", {{{"type", "UIRoot"}, {"scaling", "ScaleWithScreen"}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 1}}}},
           {"children", {subMenu, root}}}}}};
    const fs::path file = folder / "CollectionRun.scene.json";
    std::ofstream(file) << scene.dump(1);
    return file;
}

fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path file = folder / name;
    std::ofstream(file) << text;
    return file;
}

/// The stored integer of a preference; -1 when there is none.
int StoredInt(const fs::path& data, const std::string& key) {
    std::ifstream in(data / "prefs.json");
    if (!in) return -1;
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    if (!prefs.contains("values") || !prefs["values"].contains(key)) return -1;
    return prefs["values"][key].value("value", -1);
}

// Window pixels at 1280 x 720: the sub-menu button and the main page's "Second edition" button;
// the figure pack's tile; the pop-up's switch and close button; the pages' "Back".
constexpr const char* kOpenPackPage = "2.0 tap 640 360\n2.6 tap 640 320\n3.4 tap 640 480\n";
constexpr const char* kSwitchAndLeave = "4.2 tap 310 560\n4.8 tap 970 560\n5.6 tap 110 670\n6.2 tap 110 670\n";

TEST(CollectionEndToEnd, TheFigurePackSwitchedOnIsStoredAndShownOwnedNextTimeAndOffWritesZero) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path scene = WriteScene(dir.path());
    auto run = [&](const std::string& script, const std::string& shot = "", const fs::path& dataDir = {}) {
        std::vector<std::string> args = {"--scene", scene.string(), "--step", "0.02", "--frames", "400", "--data-dir",
                                         (dataDir.empty() ? data : dataDir).string(), "--input-script",
                                         WriteScript(dir.path(), "in.txt", script).string()};
        if (!shot.empty()) args.insert(args.end(), {"--screenshot", shot});
        auto result = RunVor(args);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(UnexpectedErrors(result.output).empty()) << result.output;
    };

    run(std::string(kOpenPackPage) + kSwitchAndLeave);
    EXPECT_EQ(StoredInt(data, kPack), 1);

    // Only the page: the pack's tile has the owned frame (green at its left edge), which a first
    // start does not show.
    auto tileOwned = [&](const fs::path& dataDir) {
        const fs::path shot = dir.path() / "page.png";
        run("2.0 tap 640 360\n2.6 tap 640 320\n", shot.string(), dataDir);
        auto image = engine::LoadImageFile(shot);
        EXPECT_TRUE(image) << image.error().message;
        bool green = false;
        for (int y = 470; image && y <= 490; ++y)
            for (int x = 536; x <= 548; ++x) {
                const engine::Color32 c = image->At(x, y);
                green = green || (c.g > c.r + 30 && c.g > c.b + 20);
            }
        return green;
    };
    EXPECT_TRUE(tileOwned(data)) << "the pack's tile is not shown as owned";
    EXPECT_FALSE(tileOwned(dir.path() / "fresh")) << "a first start shows the pack as owned";

    run(std::string(kOpenPackPage) + kSwitchAndLeave);
    EXPECT_EQ(StoredInt(data, kPack), 0);
}

}  // namespace
}  // namespace vor::test

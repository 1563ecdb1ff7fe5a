#pragma once
// Helpers of the localization tests: XLIFF texts made from a few units, a resource folder with
// chosen files, and the system language set for a test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessWorld.h"

namespace velm_test {

struct Unit {
    std::string key;
    std::optional<std::string> text;     ///< none: the unit has no target
    std::optional<std::string> xmlLang;  ///< none: the target has no xml:lang (empty: the file's language)
    std::string state;
};

/// An XLIFF 1.2 file of one target language.
inline std::string Xliff(const std::string& targetLanguage, const std::vector<Unit>& units) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
                      "  <file source-language=\"en-US\" target-language=\"" +
                      targetLanguage + "\" datatype=\"plaintext\" original=\"test\">\n    <body>\n";
    for (const Unit& u : units) {
        xml += "      <trans-unit id=\"1\"><source>" + u.key + "</source>";
        if (u.text) {
            xml += "<target";
            if (u.xmlLang) xml += " xml:lang=\"" + (u.xmlLang->empty() ? targetLanguage : *u.xmlLang) + "\"";
            if (!u.state.empty()) xml += " state=\"" + u.state + "\"";
            xml += ">" + *u.text + "</target>";
        }
        xml += "</trans-unit>\n";
    }
    return xml + "    </body>\n  </file>\n</xliff>\n";
}

/// A unit whose target is in the file's language.
inline Unit Text(std::string key, std::string text) {
    return Unit{std::move(key), std::move(text), std::string(), ""};
}

/// A resource root of its own with files under "Localization/", restored afterwards.
class ResourceFolder {
public:
    explicit ResourceFolder(const std::map<std::string, std::string>& localizationFiles)
        : previous_(engine::assets::Resources::Root()) {
        for (const auto& [name, text] : localizationFiles) {
            const auto file = dir_.path() / "Localization" / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        }
        engine::assets::Resources::SetRoot(dir_.path());
    }
    ~ResourceFolder() { engine::assets::Resources::SetRoot(previous_); }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    engine::testing::TempDir dir_;
    std::filesystem::path previous_;
};

/// The system language (through LC_ALL) for the lifetime of the object.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* locale) {
        if (const char* v = std::getenv("LC_ALL")) saved_ = v;
        ::setenv("LC_ALL", locale, 1);
    }
    ~SystemLanguage() {
        if (saved_)
            ::setenv("LC_ALL", saved_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> saved_;
};

}  // namespace velm_test

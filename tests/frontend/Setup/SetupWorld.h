/*
 * Turns plain records into the JSON text the front end loads its content from, and gives tests
 * short ways to drive and question the wizard built on it. Start comes first: it loads the
 * content, places the wizard and fills the page pointers that most helpers use without a check.
 * Titles and Own then adjust names and collection, and Open shows the view for tests that need it
 * on screen. Records refer to one another by name, so a name must be spelled alike wherever it is
 * used.
 */
#pragma once
// The fixture of the new-game wizard's tests: the front end's headless world with a small database
// made for the case (products, scenarios with their variants and starting items, investigators),
// their names in English, and the wizard copied from its template under the interface root. The
// database is built from plain records, so each test states only what it is about.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/Setup/InvestigatorPartySlot.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/InvestigatorSelectionSlot.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/SetupStartingItems.h"
#include "frontend/Setup/SetupViewController.h"
#include "frontend/Setup/StartingItem.h"
#include "frontend/Setup/Vor_QuickSelectView.h"
#include "frontend/Setup/Vor_ScenarioMiniView.h"
#include "session/Models/ProductModel.h"
#include "tests/frontend/FrontEndWorld.h"

namespace setup_test {

using namespace Qor::Vor;

// The code appears in three forms in the JSON. For "QUV06" the record name is Product_QUV06, the
// product code is QUV06 and the title key is NAME_QUV06. Variants require the first form, while
// Own and equivalents take the plain code.
struct ProductRec {
    std::string code;
    std::string line = "Vorrowmere2ndEd";
    std::vector<std::string> investigators;
    std::vector<std::string> items;  ///< one copy each
    std::vector<std::string> equivalents;
};

// An empty requirement list means the variant asks for no additional product. The trailing
// underscore is needed because `requires` is a keyword since C++20.
struct VariantRec {
    std::string name;
    std::vector<std::string> requires_;  ///< product record names ("Product_QUV06")
};

// Tests fill these records with designated initializers, which C++ accepts only in declaration
// order. Moving a field can stop the tests from compiling; a new field needs a default so that
// existing records keep their meaning.
struct ScenarioRec {
    std::string name;  ///< also its title, "NAME_" + name
    int difficulty = 2;
    int minDuration = 60;
    int maxDuration = 90;
    std::vector<VariantRec> variants;
    std::vector<std::string> itemsToSpawn;
    int randomCommonItems = 0;  ///< random draws of a common item
    int clueTokens = 2;
};

// An item with named set to false is written without a "Name" entry, which differs from having a
// name whose title is absent.
struct ItemRec {
    std::string name;  ///< its title, "NAME_" + name, unless unnamed
    std::string type = "Common";
    bool named = true;
    std::string image;  ///< its picture's resource path; "" for none
};

struct DatabaseRec {
    std::vector<ProductRec> products;
    std::vector<ScenarioRec> scenarios;
    std::vector<std::string> investigators;  ///< names; titled "NAME_" + name
    std::vector<ItemRec> items;
};

// Writes a JSON array of strings: names A and B with prefix "P_" give ["P_A", "P_B"], and no names
// give []. Nothing is escaped, so names must not contain quotes or backslashes.
inline std::string Quoted(const std::vector<std::string>& names, const std::string& prefix = "") {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + prefix + names[i] + "\"";
    return out + "]";
}

// Builds the text section by section: products, investigators, items, scenarios. Identifiers are
// not part of the records but come from the position, counted from 1 within each section, so
// inserting a record in the middle renumbers those after it.
inline std::string DatabaseJson(const DatabaseRec& db) {
    std::string json = R"({"type": "VorDatabase", "_products": [)";
    for (std::size_t i = 0; i < db.products.size(); ++i) {
        const ProductRec& p = db.products[i];
        std::string items = "[";
        // The separator goes before every element except the first, so no trailing comma can
        // appear. The explicit std::string is needed because two plain character pointers cannot
        // be joined with +.
        for (std::size_t k = 0; k < p.items.size(); ++k)
            items += (k ? ", " : "") + std::string(R"({"item": ")") + p.items[k] + R"(", "count": 1})";
        json += (i ? "," : "") + std::string(R"({"name": "Product_)") + p.code + R"(", "ProductCode": ")" + p.code +
                R"(", "_productName": "NAME_)" + p.code + R"(", "Line": ")" + p.line + R"(", "CanToggle": true, )" +
                R"("Investigators": )" + Quoted(p.investigators) + R"(, "Items": )" + items + "]" +
                R"(, "_equivalentProductCodes": )" + Quoted(p.equivalents) + "}";
    }
    json += R"(], "_investigators": [)";
    for (std::size_t i = 0; i < db.investigators.size(); ++i)
        json += (i ? "," : "") + std::string(R"({"name": ")") + db.investigators[i] + R"(", "_id": )" +
                std::to_string(i + 1) + R"(, "Name": "NAME_)" + db.investigators[i] + "\"}";
    json += R"(], "_items": [)";
    for (std::size_t i = 0; i < db.items.size(); ++i) {
        const ItemRec& it = db.items[i];
        // "Name" and "Image" are left out when unused rather than written empty, so the loader
        // meets a record that truly lacks them. The closing brace follows outside both conditions.
        json += (i ? "," : "") + std::string(R"({"name": ")") + it.name + R"(", "_id": )" + std::to_string(i + 1) +
                R"(, "Type": ")" + it.type + "\"" + (it.named ? R"(, "Name": "NAME_)" + it.name + "\"" : "") +
                (it.image.empty() ? "" : R"(, "Image": ")" + it.image + "\"") + "}";
    }
    json += R"(], "_scenarios": [)";
    for (std::size_t i = 0; i < db.scenarios.size(); ++i) {
        const ScenarioRec& s = db.scenarios[i];
        std::string variants = "[";
        for (std::size_t k = 0; k < s.variants.size(); ++k)
            variants += (k ? ", " : "") + std::string(R"({"name": ")") + s.variants[k].name +
                        R"(", "_requiredAdditionalProducts": )" + Quoted(s.variants[k].requires_) + "}";
        std::string random = "[";
        // One filter entry is written per draw, so a count of 2 gives two equal entries and 0
        // gives an empty list.
        for (int k = 0; k < s.randomCommonItems; ++k) random += (k ? ", " : "") + std::string(R"({"Filter": "Common_Items"})");
        // The name key serves as the description as well, so one title covers both. The `random`
        // array is still open here and gets its bracket in the piece before "StartingClueTokens",
        // whereas `variants` is closed right where it is inserted.
        json += (i ? "," : "") + std::string(R"({"name": ")") + s.name + R"(", "_id": )" + std::to_string(i + 1) +
                R"(, "Name": "NAME_)" + s.name + R"(", "Description": "NAME_)" + s.name + R"(", "DifficultyLevel": )" +
                std::to_string(s.difficulty) + R"(, "MinDuration": )" + std::to_string(s.minDuration) +
                R"(, "MaxDuration": )" + std::to_string(s.maxDuration) +
                R"(, "Image": "Textures/Scenarios/Scenario_Greyhallow", "_variants": )" + variants + "]" +
                R"(, "_initialItemsToSpawn": )" + Quoted(s.itemsToSpawn) + R"(, "_initialItemsRandom": )" + random +
                R"(], "StartingClueTokens": )" + std::to_string(s.clueTokens) + "}";
    }
    return json + "]}";
}

/// English titles "NAME_<name>" -> `title` for the records of a test.
inline void Titles(const std::vector<std::pair<std::string, std::string>>& titles) {
    // One line per title under a header row: {"Sc_Fen", "The Drowned Fen"} becomes NAME_Sc_Fen,The
    // Drowned Fen. Fields are not quoted, so a title must not contain a comma or a line break.
    std::string csv = "KEY,English\n";
    for (const auto& [name, title] : titles) csv += "NAME_" + name + "," + title + "\n";
    EXPECT_TRUE(engine::ui::Localization::LoadCsv(csv, "Test/Titles.csv"));
}

class SetupWorld : public frontend_test::FrontEndWorld {
protected:
    /// The database handed over, the collection started, the wizard placed (inactive).
    void Start(const DatabaseRec& db) {
        // The content has to be there before the wizard is placed, since the wizard is the part
        // that works on it.
        StartContent(DatabaseJson(db));
        root = Place("Templates/Setup/SetupWizard");
        // A fatal assertion returns from Start alone. Called from SetUp it also keeps the test
        // body from running; called from a test body it does not.
        ASSERT_NE(root, nullptr);
        wizard = root->GetComponent<SetupViewController>();
        scenarioPage = root->GetComponentInChildren<ScenarioSelectionController>(true);
        investigatorPage = root->GetComponentInChildren<InvestigatorSelectionManager>(true);
        itemsPage = root->GetComponentInChildren<SetupStartingItems>(true);
        grid = root->GetComponentInChildren<Vor_QuickSelectView>(true);
        ASSERT_TRUE(wizard && scenarioPage && investigatorPage && itemsPage && grid);
    }
    /// As the move to setup does: the investigator pages rebuilt, then the view shown.
    void Open() {
        investigatorPage->SetUpInvestigatorPages();
        root->SetActive(true);
        host.Step();
    }
    // Sets the quantity to 1 or 0 in the collection and leaves the database as it is. Start must
    // have run, and the code must belong to one of the test's products, because the lookup result
    // is passed on unchecked.
    void Own(const std::string& code, bool owned = true) {
        UserCollectionManager::SetProductQuantity(database->GetProductByCode(code), owned ? 1 : 0);
    }
    // Returns the first scenario with this record name, not its title, or null when there is none.
    // The database keeps ownership.
    Scenario* ScenarioNamed(const std::string& name) const {
        for (const auto& s : database->Scenarios())
            if (s->name() == name) return s.get();
        return nullptr;
    }
    std::vector<std::string> Names(const std::vector<Scenario*>& scenarios) const {
        std::vector<std::string> out;
        // A null entry becomes the text "null", so a gap in a list shows up in the comparison
        // instead of crashing the test.
        for (const Scenario* s : scenarios) out.push_back(s ? s->name() : "null");
        return out;
    }
    // Goes by the investigator's record name and skips empty places and portraits without a model.
    // With no match it records a failure that does not stop the test, then returns null.
    InvestigatorSelectionSlot* Portrait(const std::string& investigator) const {
        for (const auto& p : investigatorPage->selectionInvestigators())
            if (p && p->Model() && p->Model()->name() == investigator) return p.get();
        ADD_FAILURE() << "no portrait of " << investigator;
        return nullptr;
    }
    /// The party slots' investigators in slot order ("" for an empty slot).
    std::vector<std::string> Party() const {
        std::vector<std::string> out;
        // Every slot adds one entry, filled or not, so an investigator's index in the result is
        // the slot's index.
        for (const auto& slot : investigatorPage->PartyInvestigators)
            out.push_back(slot && slot->myInvestigator() ? slot->myInvestigator()->Model()->name() : "");
        return out;
    }
    int FilledSlots() const {
        int n = 0;
        // The condition counts as 0 or 1, so a missing slot adds nothing.
        for (const auto& slot : investigatorPage->PartyInvestigators) n += slot && slot->isSelected();
        return n;
    }
    bool NextEnabled() const { return investigatorPage->ButtonNext->isEnabled(); }
    // Asks for activity through all parents: an object that is switched on under a hidden page is
    // not shown. Null counts as not shown.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) { return c && c->gameObject()->activeInHierarchy(); }

    // These six stay null until Start fills them. The fixture only borrows them and never deletes
    // them.
    engine::GameObject* root = nullptr;
    SetupViewController* wizard = nullptr;
    ScenarioSelectionController* scenarioPage = nullptr;
    InvestigatorSelectionManager* investigatorPage = nullptr;
    SetupStartingItems* itemsPage = nullptr;
    Vor_QuickSelectView* grid = nullptr;
};

/// A core box holding these investigators and items, and one scenario everyone can play.
inline DatabaseRec CoreWith(std::vector<std::string> investigators, std::vector<ItemRec> items = {}) {
    DatabaseRec db;
    // The investigators are copied into the product here and the item names are read just below.
    // Both must happen before the two lists are moved into the database, as a moved-from list can
    // no longer be relied on.
    ProductRec core{.code = "QUV20", .investigators = investigators};
    for (const ItemRec& it : items) core.items.push_back(it.name);
    db.products.push_back(core);
    db.investigators = std::move(investigators);
    db.items = std::move(items);
    // The single variant has no requirement, so it is possible without any additional product.
    db.scenarios.push_back({.name = "Sc_Open", .variants = {{.name = "Open_v1"}}});
    return db;
}

}  // namespace setup_test

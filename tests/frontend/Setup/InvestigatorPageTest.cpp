// The investigator page from the wizard's template: pages of eight portraits with their pips and
// arrows, the party in slot order with its count and the Next button, and a rebuild that empties it.

#include "tests/frontend/Setup/SetupWorld.h"

namespace setup_test {
namespace {

std::vector<std::string> Investigators(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("Inv_" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    return names;
}

class InvestigatorPage : public SetupWorld {
protected:
    void OpenWith(int investigators) {
        Start(CoreWith(Investigators(investigators)));
        std::vector<std::pair<std::string, std::string>> titles;
        for (const std::string& n : Investigators(investigators)) titles.emplace_back(n, n);
        Titles(titles);
        Open();
        investigatorPage->gameObject()->SetActive(true);
        host.Step();
    }
    void Tap(const std::string& investigator) { Portrait(investigator)->OnClicked(); }
    void Check(const std::vector<std::string>& party) {
        EXPECT_EQ(Party(), party);
        EXPECT_EQ(investigatorPage->curNumSelected(), FilledSlots());
        EXPECT_EQ(NextEnabled(), FilledSlots() > 1);
    }
};

TEST_F(InvestigatorPage, SeventeenInvestigatorsMakePagesOfEightEightAndOneWithThreePips) {
    OpenWith(17);
    const auto& pages = investigatorPage->ScrollViewChildren();
    ASSERT_EQ(pages.size(), 3u);
    std::vector<int> sizes;
    for (const auto& page : pages) sizes.push_back(page->transform()->childCount());
    EXPECT_EQ(sizes, (std::vector<int>{8, 8, 1}));
    EXPECT_EQ(investigatorPage->InvPageIndicator->curPageLength(), 3);
    // The arrows show only where there is a page to go to.
    auto arrows = [&] { return std::pair(Shown(investigatorPage->ButtonLeft), Shown(investigatorPage->ButtonRight)); };
    EXPECT_EQ(arrows(), std::pair(false, true));
    for (int page : {1, 2}) {
        investigatorPage->PageNext();
        host.Step();
        investigatorPage->OnCenter(pages[static_cast<std::size_t>(page)].get());
        EXPECT_EQ(investigatorPage->currentIndex(), page);
    }
    EXPECT_EQ(arrows(), std::pair(true, false));
    investigatorPage->PageNext();  // nothing past the last page
    EXPECT_EQ(investigatorPage->currentIndex(), 2);
}

TEST_F(InvestigatorPage, ThePartyFillsInSlotOrderAndItsCountFollowsTheFilledSlots) {
    OpenWith(7);
    Check({"", "", "", "", ""});
    Tap("Inv_03");
    Check({"Inv_03", "", "", "", ""});  // one: Next stays off
    Tap("Inv_01");
    Check({"Inv_03", "Inv_01", "", "", ""});  // slot order, not name order
    investigatorPage->OnPartySlotSelected(investigatorPage->PartyInvestigators[0].get());
    Check({"", "Inv_01", "", "", ""});
    EXPECT_EQ(Portrait("Inv_03")->InvestigatorPortrait->color(), engine::Color::white());
    Tap("Inv_05");  // into the freed first slot
    Check({"Inv_05", "Inv_01", "", "", ""});
    EXPECT_EQ(Portrait("Inv_05")->InvestigatorPortrait->color(), engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    for (const char* n : {"Inv_02", "Inv_04", "Inv_06"}) Tap(n);
    Check({"Inv_05", "Inv_01", "Inv_02", "Inv_04", "Inv_06"});
    ClearSounds();
    Tap("Inv_07");  // the party is full: the sound, nothing else
    Check({"Inv_05", "Inv_01", "Inv_02", "Inv_04", "Inv_06"});
    Tap("Inv_01");  // a chosen portrait again: out of its slot
    Check({"Inv_05", "", "Inv_02", "Inv_04", "Inv_06"});
    Tap("Inv_07");
    Check({"Inv_05", "Inv_07", "Inv_02", "Inv_04", "Inv_06"});
    EXPECT_EQ(wizard->PartyInvestigators().size(), 5u);
}

TEST_F(InvestigatorPage, ARebuildEmptiesThePartyAndAnEmptySlotCannotBeTapped) {
    OpenWith(4);
    Tap("Inv_01");
    Tap("Inv_02");
    ASSERT_TRUE(NextEnabled());
    investigatorPage->SetUpInvestigatorPages();
    Check({"", "", "", "", ""});
    EXPECT_EQ(investigatorPage->selectionInvestigators().size(), 4u);
    for (const auto& slot : investigatorPage->PartyInvestigators) EXPECT_FALSE(slot->MyButton->isEnabled());
    // One tap on a rebuilt portrait adds it once: the page listens to each portrait once.
    Tap("Inv_02");
    Check({"Inv_02", "", "", "", ""});
}

}  // namespace
}  // namespace setup_test

// The message-log page on the real template: a round opens on its newest messages, scrolled to the
// end; the round buttons clamp; a drag through a long round shows every message once and in order
// while ten rows recycle; Mythos rows are red.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Scene.h"
#include "play/Vor/MessageLog/MessageLogView.h"
#include "play/Vor/MessageLog/TarrowItemBehavior.h"
#include "tests/play/Vor/Messages/MessageFixture.h"
#include "tests/support/Golden.h"

namespace msgtest {
namespace {

using Qor::Common::MasterMessageCache;

constexpr const char* kMenuScreen = R"({"objects": [
  {"name": "UI Root", "components": [{"type": "UIRoot", "scaling": "ScaleWithScreen", "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 1}],
   "children": [{"name": "LogPlace", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]}
]})";

class LogViewTest : public MessageFixture {
protected:
    LogViewTest() {
        host.display().setSize({1280, 720});
        auto file = engine::assets::SceneFile::FromText(kMenuScreen, "Menu.scene.json");
        EXPECT_TRUE(file.ok());
        std::shared_ptr<const engine::assets::SceneFile> scene = std::move(file).value();
        engine::SceneManager::RegisterScene("Menu", [scene](engine::Scene&) -> engine::Result<void> {
            engine::assets::BuildSceneObjects(*scene);
            return {};
        });
        EXPECT_TRUE(engine::SceneManager::LoadScene("Menu").ok());
        auto page = engine::assets::Resources::Load<engine::assets::Template>("Templates/Messages/MessageLog");
        EXPECT_TRUE(page);
        const auto built =
            engine::assets::InstantiateChecked(*page, engine::GameObject::Find("UI Root/LogPlace")->transform());
        EXPECT_TRUE(built.ok());
        view = built.root->GetComponent<MessageLogView>();
        host.Step();
    }

    /// `count` messages in round `round`, every third in the Mythos phase.
    static void Log(int round, int count) {
        for (int i = 0; i < count; ++i)
            MasterMessageCache::AddMessage(std::string(i % 3 == 2 ? "CHOICE_NORTH" : "MSG_PLAIN"), round, i % 3 == 2 ? 1 : 0);
    }
    /// The active rows from the top down.
    std::vector<TarrowItemBehavior*> Rows() const {
        std::vector<TarrowItemBehavior*> rows;
        for (const auto& go : view->_tarrow->itemsPool)
            if (go && go->activeSelf()) rows.push_back(go->GetComponent<TarrowItemBehavior>());
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
            return a->transform()->position().y > b->transform()->position().y;
        });
        return rows;
    }
    static std::vector<int> Indexes(const std::vector<TarrowItemBehavior*>& rows) {
        std::vector<int> out;
        for (auto* r : rows) out.push_back(r->itemDataIndex);
        return out;
    }

    MessageLogView* view = nullptr;
};

TEST_F(LogViewTest, ALongRoundOpensOnItsLastTenMessagesScrolledToTheEnd) {
    SetParty({abel.get()}, 2);
    Log(1, 3);
    Log(2, 25);
    view->Show(GameData::Round());
    host.Step(3);
    ASSERT_TRUE(view->IsVisible());
    EXPECT_EQ(view->LabelSelectedTurn->text(), "2");
    EXPECT_EQ(Indexes(Rows()), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_NEAR(view->_tarrow->draggablePanel->verticalNormalizedPosition(), 0.0f, 0.01f);
    const auto colour = [](TarrowItemBehavior* row) { return row->backgroundSprite->color(); };
    EXPECT_EQ(colour(Rows()[2]), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));  // message 17, in the Mythos phase
    EXPECT_EQ(colour(Rows()[0]), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));

    // Forward on the current round stays; backward goes to round 1, whose 3 messages fit.
    view->OnForwardButtonClicked();
    EXPECT_EQ(view->SelectedTurn(), 2);
    view->OnBackwardButtonClicked();
    host.Step(3);
    EXPECT_EQ(view->SelectedTurn(), 1);
    EXPECT_EQ(Indexes(Rows()), (std::vector<int>{0, 1, 2}));
    view->OnBackwardButtonClicked();
    EXPECT_EQ(view->SelectedTurn(), 1);
    EXPECT_FALSE(view->LabelNoMessages->gameObject()->activeSelf());

    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    SetParty({abel.get()}, 3);
    view->Show(3);  // a round without messages shows the label instead of the list
    EXPECT_TRUE(view->LabelNoMessages->gameObject()->activeSelf());
    EXPECT_FALSE(view->_tarrow->gameObject()->activeSelf());
}

TEST_F(LogViewTest, ADragThroughFortyMessagesShowsEachOnceInOrder) {
    Log(1, 40);
    view->Show(1);
    host.Step(3);
    ASSERT_EQ(Indexes(Rows()).front(), 30);
    std::set<int> seen;
    // Pull the list down (older messages come in at the top) until the first message shows.
    for (int drag = 0; drag < 30 && !seen.contains(0); ++drag) {
        host.PlayScript("0 drag 640 260 640 560 0.4\n");
        for (int frame = 0; frame < 40; ++frame) {
            host.Step();
            const std::vector<int> shown = Indexes(Rows());
            for (std::size_t i = 1; i < shown.size(); ++i)
                ASSERT_EQ(shown[i], shown[i - 1] + 1) << "drag " << drag << " frame " << frame;
            for (TarrowItemBehavior* row : Rows())
                if (row->isVisible) seen.insert(row->itemDataIndex);
        }
    }
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_TRUE(seen.contains(0));
}

TEST_F(LogViewTest, TheRowsAreDrawnOverThePage) {
    // The list is a panel of its own inside the page's: it must be drawn after it.
    vor_test::OffscreenRender offscreen(host.headless().world(), {1280, 720});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    Log(1, 3);
    view->Show(1);
    host.Step(5);
    auto image = offscreen.render->Capture();
    ASSERT_TRUE(image) << image.error().message;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "message_log.png");
}

}  // namespace
}  // namespace msgtest

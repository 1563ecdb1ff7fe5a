// The download indicator of the "Start" scene: activity while the bundle manager is busy, the
// downloading label after 13 s, and the need-internet notice that ends its updates.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Common/DownloadIndicator.h"

using Qor::Common::DownloadIndicator;

namespace {

class DownloadIndicatorTest : public ::testing::Test {
protected:
    // The host is a member, so it is already up when this body creates objects. The bundle manager
    // is static and outlives a test, so it is reset first. The labels start with only the loading
    // one active, so a later swap shows.
    DownloadIndicatorTest() {
        AssetBundles::AssetBundleManager::Reset();
        auto label = [](const char* name, bool active) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->SetActive(active);
            return go;
        };
        loading = label("LabelLoading", true);
        downloading = label("LabelDownloading", false);
        noConnection = label("LabelNoConnection", false);
        engine::GameObject* spinner = engine::GameObject::Create("Spinner");
        widget = spinner->AddComponent<engine::ui::UILabel>();
        tween = spinner->AddComponent<engine::ui::TweenScale>();
        indicator = engine::GameObject::Create("DownloadIndicator")->AddComponent<DownloadIndicator>();
        indicator->WidgetIndicator = widget;
        indicator->Tweener = tween;
        indicator->LabelLoading = loading;
        indicator->LabelDownloading = downloading;
        indicator->LabelNoConnection = noConnection;
    }

    // The host is declared before the pointers below, which are only borrowed: nothing here
    // deletes them.
    engine::testing::HeadlessHost host;
    engine::GameObject *loading = nullptr, *downloading = nullptr, *noConnection = nullptr;
    engine::ui::UILabel* widget = nullptr;
    engine::ui::TweenScale* tween = nullptr;
    DownloadIndicator* indicator = nullptr;
};

TEST_F(DownloadIndicatorTest, IdleItHidesTheActivityAndAfter13SecondsSaysDownloading) {
    host.Step(1);
    EXPECT_EQ(widget->alpha(), 0.0f);
    EXPECT_FALSE(tween->enabled());
    // 12.5 s on top of the first frame stays short of the 13 s limit, and the further 1.0 s goes
    // past it, so the swap is pinned between the two checks.
    host.headless().StepSeconds(12.5);
    EXPECT_TRUE(loading->activeSelf());
    host.headless().StepSeconds(1.0);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(downloading->activeSelf());
}

TEST_F(DownloadIndicatorTest, TheNeedInternetNoticeReplacesTheLabelsForGood) {
    indicator->DisplayNeedInternet();
    EXPECT_TRUE(indicator->downloadAborted());
    EXPECT_TRUE(noConnection->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(downloading->activeSelf());
    // An idle update writes alpha 0, as the test above shows, so 0.5 can survive only if updates
    // have ended. The 14 s also pass the 13 s limit, which would otherwise bring up the
    // downloading label.
    widget->setAlpha(0.5f);
    host.headless().StepSeconds(14.0);  // no more updates: no label swap, the alpha stays
    EXPECT_FALSE(downloading->activeSelf());
    EXPECT_EQ(widget->alpha(), 0.5f);
}

}  // namespace

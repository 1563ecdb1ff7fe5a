/*
 * Drives the start-up indicator by polling the bundle manager in each Update. The widget and tween
 * follow its busy state, the labels change once a deadline set in Awake has passed, and the bar
 * copies the download progress. DisplayNeedInternet ends all this by setting downloadAborted_,
 * which Update tests first.
 */
#include "framework/Common/DownloadIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"

namespace Qor::Common {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void DownloadIndicator::Describe(engine::assets::TypeBuilder<DownloadIndicator>& t) {
    t.Field("WidgetIndicator", &DownloadIndicator::WidgetIndicator)
        .Field("Tweener", &DownloadIndicator::Tweener)
        .Field("LabelLoading", &DownloadIndicator::LabelLoading)
        .Field("LabelDownloading", &DownloadIndicator::LabelDownloading)
        .Field("LabelNoConnection", &DownloadIndicator::LabelNoConnection)
        .Field("ProgressBar", &DownloadIndicator::ProgressBar);
}

void DownloadIndicator::Awake() { startTime_ = static_cast<float>(engine::Time::time()) + kDownloadingLabelDelay; }

bool DownloadIndicator::HasInternetConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void DownloadIndicator::DisplayNeedInternet() {
    // Set for good: Update would otherwise go on changing the labels and the indicator behind the
    // notice.
    downloadAborted_ = true;
    SetShown(LabelDownloading, false);
    SetShown(LabelNoConnection, true);
    SetShown(LabelLoading, false);
}

void DownloadIndicator::Update() {
    using AssetBundles::AssetBundleManager;
    if (downloadAborted_) return;
    const bool busy = AssetBundleManager::IsBusy();
    if (engine::ui::UIWidget* widget = WidgetIndicator.get()) widget->setAlpha(busy ? 1.0f : 0.0f);
    if (engine::ui::UITweener* tween = Tweener.get()) tween->setEnabled(busy);
    if (engine::Time::time() > startTime_) {
        SetShown(LabelLoading, false);
        SetShown(LabelDownloading, true);
        // Moves the deadline far ahead so that the swap does not run every frame: created at time
        // 0, it fires after 13 and not again until after 1012.
        startTime_ += 999.0f;
    }
    engine::ui::UIProgressBar* bar = ProgressBar.get();
    // The bar keeps its last value whenever one of these conditions fails, for instance when the
    // connection drops.
    if (HasInternetConnection() && AssetBundleManager::IsLoadingAssetBundle() && bar &&
        bar->gameObject()->activeInHierarchy())
        bar->setValue01(AssetBundleManager::DownloadProgress());
}

}  // namespace Qor::Common

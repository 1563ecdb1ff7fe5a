#pragma once
// DownloadIndicator: what the "Start" scene shows until the title screen comes up. It shows
// activity while the content-bundle manager is busy, gives the loading label's place to the
// downloading label after 13 s, follows the download progress, and shows the need-internet notice
// when the start-up chain stops for want of content and network. Every reference is set in the
// scene and may be absent.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIProgressBar;
class UITweener;
class UIWidget;
}  // namespace engine::ui

namespace Qor::Common {

class DownloadIndicator : public engine::Behaviour {
public:
    /// Seconds after creation at which the loading label gives way to the downloading label.
    static constexpr float kDownloadingLabelDelay = 13.0f;

    static void Describe(engine::assets::TypeBuilder<DownloadIndicator>& t);

    engine::Ref<engine::ui::UIWidget> WidgetIndicator;  ///< its alpha shows activity
    engine::Ref<engine::ui::UITweener> Tweener;         ///< animates the indicator while busy
    engine::Ref<engine::GameObject> LabelLoading;
    engine::Ref<engine::GameObject> LabelDownloading;
    engine::Ref<engine::GameObject> LabelNoConnection;
    engine::Ref<engine::ui::UIProgressBar> ProgressBar;

    /// The device reports any network reachability.
    static bool HasInternetConnection();
    /// Shows the need-internet notice and stops updating for good.
    void DisplayNeedInternet();
    bool downloadAborted() const { return downloadAborted_; }

    void Update() override;

protected:
    void Awake() override;

private:
    float startTime_ = 0.0f;  ///< game time at which the downloading label shows
    bool downloadAborted_ = false;
};

}  // namespace Qor::Common

#include "services/interface/UserInterface/Toasts/ToastPresenter.h"

#include "engine/core/Routine.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"

namespace VelmoraNet::UserInterface {
namespace {

using Foundation::CoreApplication;

// Runs on the main thread when the root starts it, or on a worker when the root went away between
// the check and the hand-over (ExecuteCoroutine then steps it there): never touch widgets then.
engine::Routine CoroutineShowToast(std::string title, std::string text) {
    if (CoreApplication::IsMainThreadWithInstance())
        ToasterController::InstantiateToaster(title, text, true, true, ToasterController::Anchor::TopLeft);
    co_return;
}

}  // namespace

void PresentTesterToast(const std::string& title, const std::string& text) {
    if (!CoreApplication::HasInstance()) return;
    CoreApplication::ExecuteCoroutine(CoroutineShowToast(title, text), true);
}

void InstallTesterToastPresenter() { Foundation::VelmTester::SetToastPresenter(&PresentTesterToast); }

}  // namespace VelmoraNet::UserInterface

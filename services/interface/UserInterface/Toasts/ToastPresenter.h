#pragma once
// The tester's toasts: an Error or Fatal failure shows a toast at the top-left anchor (debug
// builds). The tester may fail on any thread; the toast is always made on the main thread.

#include <string>

namespace VelmoraNet::UserInterface {

/// Installs the presenter on VelmTester.
void InstallTesterToastPresenter();

/// Any thread. On the services root's main thread the toast is shown at once; from another thread
/// it is handed to the root's dispatcher and shown at its next drain; without a root it is dropped.
void PresentTesterToast(const std::string& title, const std::string& text);

}  // namespace VelmoraNet::UserInterface

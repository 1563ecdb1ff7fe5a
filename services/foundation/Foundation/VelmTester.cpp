/*
 * Checks conditions and routes each failure to a single handler. The Test overloads and the Report
 * functions all end in Fail, which calls the installed handler or, when there is none, the default
 * one. The handler and the toast presenter sit in one mutex-guarded state. Both are copied out
 * under the lock and called after its release, so they may call back into this class without
 * blocking on the mutex.
 */
#include "services/foundation/Foundation/VelmTester.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace VelmoraNet::Foundation {
namespace {

struct TesterState {
    std::mutex mutex;  // the handler may be swapped while another thread reports
    VelmTester::TestFailedConditionHandler handler;
    VelmTester::ToastPresenter toast;
};

TesterState& State() {
    // Built on first use, so a handler can be installed during static initialisation, whatever
    // order the source files are initialised in.
    static TesterState s;
    return s;
}

}  // namespace

bool VelmTester::Test(bool condition, Severity severity, std::string_view module, std::string_view message,
                      std::optional<int> code) {
    if (!condition) Fail(severity, module, message, code);
    // After a failure this is reached only if the handler returns; the default one throws at
    // Fatal.
    return condition;
}

bool VelmTester::Test(bool condition, Severity severity, std::string_view module,
                      const VelmLogger::LazyString& message, std::optional<int> code) {
    if (!condition) Fail(severity, module, message ? message() : std::string(), code);
    return condition;
}

void VelmTester::ReportWarning(std::string_view module, std::string_view message, std::optional<int> code) {
    Fail(Severity::Warning, module, message, code);
}
void VelmTester::ReportError(std::string_view module, std::string_view message, std::optional<int> code) {
    Fail(Severity::Error, module, message, code);
}
void VelmTester::ReportFatal(std::string_view module, std::string_view message, std::optional<int> code) {
    Fail(Severity::Fatal, module, message, code);
}

VelmTester::TestFailedConditionHandler VelmTester::FailedConditionHandler() {
    std::lock_guard lock(State().mutex);
    return State().handler;
}

void VelmTester::SetFailedConditionHandler(TestFailedConditionHandler handler) {
    std::lock_guard lock(State().mutex);
    State().handler = std::move(handler);
}

void VelmTester::SetToastPresenter(ToastPresenter presenter) {
    std::lock_guard lock(State().mutex);
    State().toast = std::move(presenter);
}

void VelmTester::Fail(Severity severity, std::string_view module, std::string_view message,
                      std::optional<int> code) {
    TestFailedConditionHandler handler = FailedConditionHandler();
    const std::string m(module), text(message);
    if (handler) {
        handler(severity, m, text, code);
    } else {
        DefaultFailedConditionHandler(severity, m, text, code);
    }
}

void VelmTester::DefaultFailedConditionHandler(Severity severity, const std::string& module,
                                               const std::string& message, std::optional<int> code) {
    // Tests whether a code is present, not its value: module "Auth" with code 0 becomes "Auth-0".
    const std::string tagged = code ? module + "-" + std::to_string(*code) : module;
    VelmLogger::Log(severity, tagged, std::string_view(message));
    if (severity < Severity::Error) return;
    // A toast needs a live world, so failures during start-up or shutdown are only logged.
    if (VelmLogger::IsDebugBuild() && engine::World::Exists() && !engine::Application::isQuitting()) {
        ToastPresenter toast;
        {
            std::lock_guard lock(State().mutex);
            toast = State().toast;
        }
        if (toast) toast(tagged, message);
    }
    // Thrown last, so the log call and the toast come before the exception unwinds the caller.
    if (severity == Severity::Fatal) throw std::runtime_error(tagged + " - " + message);
}

}  // namespace VelmoraNet::Foundation

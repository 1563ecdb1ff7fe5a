#pragma once
// The services' assertion service: a failed condition goes to a replaceable handler. The default
// handler logs it, shows a toast for errors in debug builds, and throws for fatal failures.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

class VelmTester {
public:
    using Severity = VelmLogger::Severity;
    using TestFailedConditionHandler = std::function<void(
        Severity severity, const std::string& module, const std::string& message, std::optional<int> code)>;
    /// Shows a toast (title, text); the toaster's module installs one. Main thread.
    using ToastPresenter = std::function<void(const std::string& title, const std::string& text)>;

    /// Gives `condition`; when it is false the handler is called first.
    static bool Test(bool condition, Severity severity, std::string_view module, std::string_view message,
                     std::optional<int> code = std::nullopt);
    /// The message is made only when the condition fails.
    static bool Test(bool condition, Severity severity, std::string_view module,
                     const VelmLogger::LazyString& message, std::optional<int> code = std::nullopt);

    static void ReportWarning(std::string_view module, std::string_view message,
                              std::optional<int> code = std::nullopt);
    static void ReportError(std::string_view module, std::string_view message,
                            std::optional<int> code = std::nullopt);
    static void ReportFatal(std::string_view module, std::string_view message,
                            std::optional<int> code = std::nullopt);

    /// The replacement handler; an empty one selects the default.
    static TestFailedConditionHandler FailedConditionHandler();
    static void SetFailedConditionHandler(TestFailedConditionHandler handler);

    /// Logs under the module ("Module-Code" with a code); from Error up shows the toast in a running
    /// debug build; at Fatal throws std::runtime_error("Module - message").
    static void DefaultFailedConditionHandler(Severity severity, const std::string& module,
                                              const std::string& message, std::optional<int> code);

    static void SetToastPresenter(ToastPresenter presenter);

private:
    static void Fail(Severity severity, std::string_view module, std::string_view message,
                     std::optional<int> code);
};

}  // namespace VelmoraNet::Foundation

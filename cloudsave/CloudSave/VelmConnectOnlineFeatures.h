#pragma once
// VelmConnectOnlineFeatures: tests, grants and removes feature tags of the signed-in account. The
// requests return at once; their outcome arrives later, and a success refreshes the gate's user
// record, from which HasTag reads. Static members only; main thread.

#include <string>

namespace Qor::Core::CloudSave {

class VelmConnectOnlineFeatures {
public:
    /// The signed-in user's feature list holds `tag` (exact text); false without a user record.
    static bool HasTag(const std::string& tag);
    /// Grants `tag` to the signed-in user (private scope). Without a user record nothing is sent.
    static void AddTag(const std::string& tag);
    /// Removes `tag` from the signed-in user. Without a user record nothing is sent.
    static void RemoveTag(const std::string& tag);
    /// A debugging hook: copies the feature list and shows nothing.
    static void DisplayOnlineFeatures();
};

}  // namespace Qor::Core::CloudSave

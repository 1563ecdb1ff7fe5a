#pragma once
// QorAnalytics: the hook for usage statistics, called once when the persistent app root starts.
// It records nothing.

class QorAnalytics {
public:
    static void Initialize() {}
};

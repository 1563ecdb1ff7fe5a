#pragma once
// FsmSerializer: saves the state machines of its scene object (active state and bool, int and
// string variables) and restores them after a load. The bodies that talk to the state-machine
// runtime come with the board serializers; until then a save gives no records and a load does
// nothing.

#include "framework/Common/Serialization/SavedRecords.h"
#include "framework/Common/Serialization/SerializerBase.h"

namespace Qor::Common {

class FsmSerializer : public SerializerBase {
public:
    /// One record per machine of the object, in component order; the cached records, updated in
    /// place at every save (so the save record holds the very same objects).
    virtual SavedFsmList Save();
    /// Restores the machines from their saved records; they stay stopped until StartFSMs.
    virtual void Load(const SavedFsmList& saved);
    /// Starts every machine whose restored record has an active state (index 0 or more).
    virtual void StartFSMs();

protected:
    void Unregister() override;
};

}  // namespace Qor::Common

#pragma once
// FsmSerializer: saves the state machines of its scene object (active state and bool, int and
// string variables) and restores them after a load. Saved records are matched to the machines by
// position, checked by name, so two machines of one name keep their states apart; a record whose
// machine moved is found by name.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"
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
    /// The machine's position among the object's machines; -1 for null or one not on the object.
    int IndexOfFSM(const engine::fsm::Machine* machine) const;

    void Start() override;

protected:
    void Awake() override;
    void Unregister() override;

private:
    engine::fsm::Machine* MachineAt(std::size_t index) const;
    /// The machine a saved record belongs to, and its index; null when none.
    engine::fsm::Machine* FindMachine(const SavedFsm& saved, std::size_t position, std::size_t& index) const;
    void Refresh(engine::fsm::Machine& machine, SavedFsm& record);
    void RestoreVariables(engine::fsm::Machine& machine, const SavedFsm& saved, SavedFsm& cached);

    std::vector<engine::Ref<engine::fsm::MachineComponent>> _allFsms;
    std::optional<SavedFsmList> _cachedFsms;
};

}  // namespace Qor::Common

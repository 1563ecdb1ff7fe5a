#pragma once
// Vor_MythosManagerSerializer: saves and restores the mythos deck (both piles, by event Id) and
// the queue of story events (by their objects' full hierarchy names). It sits on the mythos
// manager's object and registers with the game's serializer on its first frame.

#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "session/Vor/Serialization/Vor_SaveRecords.h"

class Vor_MythosManager;

class Vor_MythosManagerSerializer : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MythosManagerSerializer>&) {}

    /// The cached record, refreshed; null without a mythos manager.
    std::shared_ptr<Qor::Vor::SavedMythosManager> Save();
    /// Restores the piles and queues the saved events that still exist.
    void Load(const std::shared_ptr<Qor::Vor::SavedMythosManager>& serializedMythosManager);

    static void PrintSaveError(const std::string& message);
    static void PrintLoadError(const std::string& message);

    void Start() override;

private:
    void LoadPile(const Qor::Vor::SavedIds& ids, const Qor::Vor::SavedNames& names, Qor::Vor::SavedIds& cached);
    void LoadQueue(const Qor::Vor::SavedNames& names);

    engine::Ref<Vor_MythosManager> _mythosManager;
    std::shared_ptr<Qor::Vor::SavedMythosManager> _serializedMythosManager;
};

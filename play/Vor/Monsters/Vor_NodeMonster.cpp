#include "play/Vor/Monsters/Vor_NodeMonster.h"

#include "engine/core/GameObject.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/Vor_Globals.h"

void Vor_NodeMonster::Initialize(MonsterModel* model, bool wasGenerated) {
    _model = ContentRef<MonsterModel>(model);
    if (model) Toughness = model->Toughness;
    _wasGenerated = wasGenerated;
    _isVisible = wasGenerated;
    if (model)
        if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Use(model);
}

void Vor_NodeMonster::Start() {
    // A monster revealed before its first frame (spawned, or restored by a load) stays shown.
    const bool shown = _isVisible;
    Vor_NodeFeature::Start();
    if (shown) Reveal(false, false);
}

void Vor_NodeMonster::SetCopyID(int value) {
    if (value == _copyId) return;
    _copyId = value;
    CopyIDChanged.Invoke(value);
}

void Vor_NodeMonster::SetDamageCount(int value) {
    if (value < 0) value = 0;
    if (value == _damageCount) return;
    _damageCount = value;
    DamageChanged.Invoke(value);
}

std::shared_ptr<LocalizationPacket> Vor_NodeMonster::MonsterName() const {
    if (_name) return _name;
    return _model ? std::make_shared<LocalizationPacket>(_model->Name) : nullptr;
}

void Vor_NodeMonster::OnReveal() {
    // Once: a spawned monster restored by a load is revealed after its spawn registered it.
    if (Manager<Vor_NodeMonster>::IndexOf(this) < 0) Manager<Vor_NodeMonster>::AddItem(this);
    Vor_MonsterManager::SetMostRecentMonster(this);
}

void Vor_NodeMonster::Kill(bool destroy) {
    if (_isDead) return;
    _isDead = true;
    _damageCount = Toughness;
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Release(_model.get());
    if (_wasGenerated) {
        engine::Destroy(gameObject());
        return;
    }
    if (!destroy && _fsm) _fsm->machine().SendEvent(Vor_Globals::Event_Monster_Death_Start);
}

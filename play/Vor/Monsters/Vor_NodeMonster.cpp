/*
 * Takes a monster figure from the binding of its model, through reveal, damage and tests, to its
 * removal from play. Initialize takes a copy of the figure from the available components and Kill
 * gives it back, so the two calls belong together. OnReveal is where the monster enters the
 * registry. The evade and horror tests run on machines this object builds on first use and keeps,
 * while the attack test is handed to the machine the registry holds for the monster's type.
 */
#include "play/Vor/Monsters/Vor_NodeMonster.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameView/MenuViewManager.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/Vor_Globals.h"

namespace {
constexpr const char* kTokenNames[] = {"Red", "Green", "Violet", "White", "Blue", "Yellow"};
}

void Vor_NodeMonster::Initialize(MonsterModel* model, bool wasGenerated) {
    // Bound before anything else, because Image() reads the picture through _model.
    _model = ContentRef<MonsterModel>(model);
    if (model) {
        if (engine::SpritePtr sprite = Image()) {
            engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
            if (renderer) renderer->setSprite(std::move(sprite));
        }
        Toughness = model->Toughness;
    }
    _wasGenerated = wasGenerated;
    // Start reads this flag, so a generated monster is revealed on its first frame and a placed
    // one stays as the scene left it.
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

// The clamp comes before the comparison, so setting -3 on an undamaged monster counts as unchanged
// and raises nothing. There is no upper limit at Toughness.
void Vor_NodeMonster::SetDamageCount(int value) {
    if (value < 0) value = 0;
    if (value == _damageCount) return;
    _damageCount = value;
    DamageChanged.Invoke(value);
}

// Listeners get the new total, not the change: 2 damage changed by -5 raises the event with 0.
void Vor_NodeMonster::ChangeDamageBy(int delta) {
    _damageCount = std::max(0, _damageCount + delta);
    DamageChanged.Invoke(_damageCount);
}

std::shared_ptr<LocalizationPacket> Vor_NodeMonster::MonsterName() const {
    if (_name) return _name;
    return _model ? std::make_shared<LocalizationPacket>(_model->Name) : nullptr;
}

void Vor_NodeMonster::SetMonsterName(std::shared_ptr<LocalizationPacket> name) {
    // Equal text in another packet keeps the packet already held. A null name clears it, and
    // MonsterName falls back to the model's.
    if (_name == name || (_name && name && *_name == *name)) return;
    _name = std::move(name);
}

engine::SpritePtr Vor_NodeMonster::Image() const {
    return _model && _model->Image.HasPath() ? _model->Image.Sprite() : nullptr;
}

bool Vor_NodeMonster::IsExecutingDeathSequence() const {
    return _isDead && _fsm && !_fsm->machine().IsFinished();
}

std::string Vor_NodeMonster::GetSpriteForToken(int copyId) {
    // Id 0 means no token, so the names start at id 1: id 3 reads index 2 and gives
    // "monsterIDViolet".
    if (copyId < 1 || copyId > kTokenCount) return {};
    return std::string("monsterID") + kTokenNames[copyId - 1];
}

void Vor_NodeMonster::OnReveal() {
    // The registry refuses a monster it holds already, so a second reveal changes nothing there.
    Manager<Vor_NodeMonster>::AddItem(this);
    Vor_MonsterManager::SetMostRecentMonster(this);
}

void Vor_NodeMonster::Kill(bool destroy) {
    // A second call stops here, so the copy is not given back twice.
    if (_isDead) return;
    _isDead = true;
    // Written to the field directly, so DamageChanged is not raised for a death.
    _damageCount = Toughness;
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Release(_model.get());
    // The test machines are components of the same object and go with it, so the steps below
    // matter only for a placed monster.
    if (_wasGenerated) {
        engine::Destroy(gameObject());
        return;
    }
    if (!destroy && _fsm) _fsm->machine().SendEvent(Vor_Globals::Event_Monster_Death_Start);
    if (_movementFsm) _movementFsm->machine().Stop();
    if (_horrorFSM) _horrorFSM->machine().Stop();
}

// --- tests ---

engine::fsm::MachineComponent* Vor_NodeMonster::CreateFSMFromTemplate(const std::string& fsmName,
                                                                     RuntimeFsmTemplate& source) {
    const engine::fsm::Template* prototype = source.Asset();
    if (!prototype) return nullptr;
    engine::fsm::MachineComponent* fsm = engine::fsm::CreateFromTemplate(*gameObject(), *prototype);
    fsm->machine().SetName(fsmName);
    // Unloaded only after the machine is built, since the prototype comes from this source and is
    // not used past this point.
    source.Unload();
    return fsm;
}

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine Vor_NodeMonster::CoroutineRunTest(engine::Ref<engine::fsm::MachineComponent> fsmComp,
                                                  std::string eventName, float delay) {
    if (!fsmComp) co_return;
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    // Looked up again because the machine may have been destroyed during the wait.
    if (engine::fsm::MachineComponent* fsm = fsmComp.get()) fsm->machine().SendEvent(eventName);
}

// The machine is passed by reference so that the one built here lands in the caller's field and
// serves the next test too. Without a template the field stays null and nothing is started.
void Vor_NodeMonster::RunTest(engine::Ref<engine::fsm::MachineComponent>& fsm, const char* name,
                              RuntimeFsmTemplate& source, const char* eventName) {
    if (!Qor::Common::MenuViewManager<Vor_NodeMonster>::IsVisible()) return;
    if (!fsm) fsm = engine::Ref<engine::fsm::MachineComponent>(CreateFSMFromTemplate(name, source));
    if (fsm) StartCoroutine(CoroutineRunTest(fsm, eventName, kTestDelaySeconds));
}

void Vor_NodeMonster::EvadeTest() {
    if (_model) RunTest(_movementFsm, kMovementFsmName, _model->Evade(), Vor_Globals::Event_Monster_Evade_Start);
}

void Vor_NodeMonster::HorrorTest() {
    if (_model) RunTest(_horrorFSM, kHorrorFsmName, _model->Horror(), Vor_Globals::Event_Monster_Horror_Start);
}

void Vor_NodeMonster::AttackTest() {
    // The drawer is checked here because this test does not go through RunTest.
    if (!_model || !Qor::Common::MenuViewManager<Vor_NodeMonster>::IsVisible()) return;
    Vor_MonsterManager::InvestigatorAttackTest(_model->Type.get());
}

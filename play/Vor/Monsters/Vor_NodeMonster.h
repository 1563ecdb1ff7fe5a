#pragma once
// Vor_NodeMonster: one monster figure on the board, placed in the scene (hidden until the story
// reveals it) or generated on a spawn point. It carries its copy token, toughness, damage and
// cooldown, registers with the monster registry when revealed, runs the evade and horror tests on
// machines it builds from its model's templates, and leaves play once through Kill.

#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/render/Sprite.h"
#include "session/Models/ContentRef.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MonsterModel.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"

class Vor_NodeMonster : public Vor_NodeFeature {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_NodeMonster>& t) {
        Vor_NodeFeature::Describe(t);
        t.Field("Toughness", &Vor_NodeMonster::Toughness).Field("_model", &Vor_NodeMonster::_model);
    }

    /// Copy tokens on the figures: None 0, Red 1, Green 2, Violet 3, White 4, Blue 5, Yellow 6.
    enum class TokenType { None = 0, Red = 1, Green = 2, Violet = 3, White = 4, Blue = 5, Yellow = 6 };
    static constexpr int kTokenCount = 6;

    static constexpr const char* kMovementFsmName = "FSM: Movement";
    static constexpr const char* kHorrorFsmName = "FSM: Horror";
    static constexpr float kTestDelaySeconds = 0.1f;

    engine::Event<int> DamageChanged;
    engine::Event<int> CopyIDChanged;

    /// Health; set in the scene for a placed monster, from the model for a generated one.
    int Toughness = 5;

    /// Binds the model (its picture and toughness), the generated flag (a generated monster counts
    /// as visible at once) and, while the game runs, takes one free copy of the figure.
    void Initialize(MonsterModel* model, bool wasGenerated);
    using Vor_NodeFeature::Initialize;

    MonsterModel* Model() const { return _model.get(); }
    bool WasGenerated() const { return _wasGenerated; }
    int CopyID() const { return _copyId; }
    /// An unchanged value does nothing; else stored and CopyIDChanged is raised.
    void SetCopyID(int value);
    int DamageCount() const { return _damageCount; }
    /// Clamped below at 0; an unchanged value does nothing; else DamageChanged is raised.
    void SetDamageCount(int value);
    /// The drawer's damage buttons: stored clamped below at 0, DamageChanged raised even when unchanged.
    void ChangeDamageBy(int delta);
    int Cooldown() const { return _cooldown; }
    void SetCooldown(int value) { _cooldown = value < 0 ? 0 : value; }
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool value) { _isDead = value; }
    /// The display name; without one of its own, the model's name.
    std::shared_ptr<LocalizationPacket> MonsterName() const;
    void SetMonsterName(std::shared_ptr<LocalizationPacket> name);
    /// The model's picture; null without a model or a picture path.
    engine::SpritePtr Image() const;
    bool IgnoreNormalActivation() const { return _model && _model->IgnoreNormalActivation; }
    /// Dead, and its own machine is still running the death sequence.
    bool IsExecutingDeathSequence() const;
    /// "monsterIDRed" ... "monsterIDYellow"; empty for 0 and for ids outside the tokens.
    static std::string GetSpriteForToken(int copyId);

    /// Takes the monster out of play once: marked dead, its copy given back; a generated one's
    /// object is destroyed, a placed one's machine gets "MONSTER/DEATH/START" unless `destroy`.
    void Kill(bool destroy);

    /// The monster tests; they run only while the monster drawer shows.
    void EvadeTest();
    void HorrorTest();
    void AttackTest();
    /// A machine component on this object made from the template and named; null without one.
    engine::fsm::MachineComponent* CreateFSMFromTemplate(const std::string& fsmName, RuntimeFsmTemplate& source);
    /// Waits `delay` seconds (when above 0), then sends the event; ends at once without a machine.
    static engine::Routine CoroutineRunTest(engine::Ref<engine::fsm::MachineComponent> fsmComp, std::string eventName,
                                            float delay);
    static LocalizationPacket GetMovementLocalization() { return LocalizationPacket("UI_NEXT"); }

    engine::fsm::MachineComponent* MovementFsm() const { return _movementFsm.get(); }
    engine::fsm::MachineComponent* HorrorFsm() const { return _horrorFSM.get(); }

    bool IsFsmSerialized() const override { return !_wasGenerated; }
    void OnReveal() override;
    void Start() override;

private:
    void RunTest(engine::Ref<engine::fsm::MachineComponent>& fsm, const char* name, RuntimeFsmTemplate& source,
                 const char* eventName);

    int _copyId = 0;
    ContentRef<MonsterModel> _model;
    engine::Ref<engine::fsm::MachineComponent> _movementFsm;
    engine::Ref<engine::fsm::MachineComponent> _horrorFSM;
    std::shared_ptr<LocalizationPacket> _name;
    int _damageCount = 0;
    int _cooldown = 0;
    bool _wasGenerated = false;
    bool _isDead = false;
};

inline constexpr engine::assets::EnumEntry<Vor_NodeMonster::TokenType> kTokenTypeNames[] = {
    {"None", Vor_NodeMonster::TokenType::None},     {"Red", Vor_NodeMonster::TokenType::Red},
    {"Green", Vor_NodeMonster::TokenType::Green},   {"Violet", Vor_NodeMonster::TokenType::Violet},
    {"White", Vor_NodeMonster::TokenType::White},   {"Blue", Vor_NodeMonster::TokenType::Blue},
    {"Yellow", Vor_NodeMonster::TokenType::Yellow}};
constexpr engine::assets::EnumTable<Vor_NodeMonster::TokenType> DescribeEnum(Vor_NodeMonster::TokenType) {
    return {"TokenType", kTokenTypeNames};
}

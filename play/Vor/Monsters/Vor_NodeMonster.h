#pragma once
// Stands for the monster node until the monsters land: the data a monster carries (model, copy
// token, toughness, display name, damage, cooldown, generated and dead flags), its registration
// when revealed, and Kill, which takes it out of play once. The tests, the drawer and the death
// sequence's machines come with the monsters.

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Event.h"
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

    engine::Event<int> DamageChanged;
    engine::Event<int> CopyIDChanged;

    /// Health; set in the scene for a placed monster, from the model for a generated one.
    int Toughness = 5;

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
    int Cooldown() const { return _cooldown; }
    void SetCooldown(int value) { _cooldown = value < 0 ? 0 : value; }
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool value) { _isDead = value; }
    /// The display name; without one of its own, the model's name.
    std::shared_ptr<LocalizationPacket> MonsterName() const;
    void SetMonsterName(std::shared_ptr<LocalizationPacket> name) { _name = std::move(name); }

    /// Takes the monster out of play once: marked dead, its copy given back; a generated one's
    /// object is destroyed, a placed one's machine gets "MONSTER/DEATH/START" unless `destroy`.
    void Kill(bool destroy);

    bool IsFsmSerialized() const override { return !_wasGenerated; }
    void OnReveal() override;
    void Start() override;

private:
    int _copyId = 0;
    ContentRef<MonsterModel> _model;
    std::shared_ptr<LocalizationPacket> _name;
    int _damageCount = 0;
    int _cooldown = 0;
    bool _wasGenerated = false;
    bool _isDead = false;
};

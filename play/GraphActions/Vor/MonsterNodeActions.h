/*
 * Lets authored scripts alter, count or select monsters in play. Actions aimed at one monster
 * derive from a common base: its Describe adds the target fields, its OnEnter resolves the target
 * into _monster, and the derived PerformAction does the work. ChangeMonsterCooldowns,
 * GetMonsterCount and SetMostRecentMonster need no such target and implement OnEnter themselves.
 */
#pragma once
// Script actions on one monster (the most recent one, or the one a variable names) and on all
// monsters in play: cooldowns, copy token, name, toughness, counting, the most recent monster.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Models/ContentRef.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MonsterModel.h"

/// Resolves its monster on entry (held until its object is gone), works on it, and finishes.
class MonsterNodeActionBase : public engine::fsm::Action {
public:
    // Templated on the final action type, so that a derived Describe can pass its own builder and
    // list these shared fields before its own.
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("UseMostRecent", &MonsterNodeActionBase::UseMostRecent).Field("MonsterNode", &MonsterNodeActionBase::MonsterNode);
    }
    bool UseMostRecent = true;
    // Consulted only when UseMostRecent is false; leaving it unset in that case is an authoring
    // error.
    engine::fsm::GameObjectParam MonsterNode;

    void Reset() override { UseMostRecent = true; }
    void OnEnter() override;
    std::string ErrorCheck() const override;
    // Called only once OnEnter has found a monster. It need not call Finish, because OnEnter does
    // so afterwards.
    virtual void PerformAction() = 0;

protected:
    // A Ref and not a bare pointer, because it is kept between entries and the monster may be
    // destroyed before the next one.
    engine::Ref<Vor_NodeMonster> _monster;
};

class AddActivationDelay : public MonsterNodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<AddActivationDelay>& t) {
        MonsterNodeActionBase::Describe(t);
        t.Field("Delay", &AddActivationDelay::Delay);
    }
    // Added to the present cooldown, not put in its place: a cooldown of 2 with a delay of 3
    // becomes 5.
    engine::fsm::IntParam Delay;
    void PerformAction() override;
};

class AssignMonsterID : public MonsterNodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<AssignMonsterID>& t) {
        MonsterNodeActionBase::Describe(t);
        t.Field("MonsterID", &AssignMonsterID::MonsterID);
    }
    // Passed on as the monster's copy ID through a cast to int, so the enumerators' numeric values
    // matter.
    Vor_NodeMonster::TokenType MonsterID = Vor_NodeMonster::TokenType::None;
    void PerformAction() override;
};

class RevealNamedMonster : public MonsterNodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<RevealNamedMonster>& t) {
        MonsterNodeActionBase::Describe(t);
        t.Field("MonsterName", &RevealNamedMonster::MonsterName);
    }
    // The monster receives its own shared copy, so later edits to this field do not reach a
    // monster already named.
    LocalizationPacket MonsterName;
    void PerformAction() override;
};

class SetMonsterHP : public MonsterNodeActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<SetMonsterHP>& t) {
        MonsterNodeActionBase::Describe(t);
        t.Field("HitPoints", &SetMonsterHP::HitPoints);
    }
    engine::fsm::IntParam HitPoints;
    void PerformAction() override;
};

class ChangeMonsterCooldowns : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<ChangeMonsterCooldowns>& t) {
        t.Field("Delta", &ChangeMonsterCooldowns::Delta);
    }
    // A negative value shortens the cooldowns: 3 with a delta of -1 is set to 2.
    engine::fsm::IntParam Delta;
    void OnEnter() override;
};

class GetMonsterCount : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<GetMonsterCount>& t) {
        t.Field("Model", &GetMonsterCount::Model).Field("storeResult", &GetMonsterCount::storeResult);
    }
    ContentRef<MonsterModel> Model;
    // An output: it must be bound to a variable to receive the count, and it is not written when
    // Model is empty.
    engine::fsm::IntParam storeResult;
    void Reset() override {
        Model = ContentRef<MonsterModel>();
        storeResult.Unset();
    }
    void OnEnter() override;
};

class SetMostRecentMonster : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetMostRecentMonster>& t) {
        t.Field("MenuItem", &SetMostRecentMonster::MenuItem);
    }
    engine::fsm::ObjectParam MenuItem;
    void Reset() override { MenuItem.Unset(); }
    void OnEnter() override;
};

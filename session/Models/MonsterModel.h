#pragma once
// MonsterType: a kind of monster (equal by asset name); MonsterModel: one monster figure.

#include <cstddef>
#include <functional>
#include <string>

#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/ModelBase.h"

class MonsterType : public ContentRecord {
public:
    static void Describe(engine::assets::TypeBuilder<MonsterType>& t) {
        ContentRecord::Describe(t);
        t.Field("_investigatorAttacks", &MonsterType::_investigatorAttacks);
    }

    /// The machine that runs an investigator's attack on a monster of this kind.
    RuntimeFsmTemplate& InvestigatorAttacks() { return _investigatorAttacks; }

    /// The same object, or two types of the same asset name (ordinal); false when one is null.
    static bool Same(const MonsterType* a, const MonsterType* b) {
        if (a == b) return true;
        return a && b && a->name() == b->name();
    }
    bool Equals(const MonsterType* other) const { return Same(this, other); }
    bool operator==(const MonsterType& other) const { return Same(this, &other); }
    /// The asset name's hash; 0 without one.
    std::size_t GetHashCode() const { return name().empty() ? 0 : std::hash<std::string>{}(name()); }

private:
    RuntimeFsmTemplate _investigatorAttacks;
};

class MonsterModel : public FeatureModel {
public:
    static void Describe(engine::assets::TypeBuilder<MonsterModel>& t) {
        FeatureModel::Describe(t);
        t.Field("Name", &MonsterModel::Name)
            .Field("Type", &MonsterModel::Type)
            .Field("Toughness", &MonsterModel::Toughness)
            .Field("Traits", &MonsterModel::Traits)
            .Field("IgnoreNormalActivation", &MonsterModel::IgnoreNormalActivation)
            .Field("_attack", &MonsterModel::_attack)
            .Field("_evade", &MonsterModel::_evade)
            .Field("_horror", &MonsterModel::_horror);
    }

    /// The monster's name; saves also find a monster by this key.
    LocalizationPacket Name;
    ContentRef<MonsterType> Type;
    int Toughness = 0;
    MonsterTraits Traits = MonsterTraits::None;
    bool IgnoreNormalActivation = false;

    RuntimeFsmTemplate& Attack() { return _attack; }
    RuntimeFsmTemplate& Evade() { return _evade; }
    RuntimeFsmTemplate& Horror() { return _horror; }

    /// "Textures/Monsters/" + asset name.
    std::string ImagePath() const { return "Textures/Monsters/" + name(); }
    bool HasAllTraits(MonsterTraits traits) const { return HasAllTraitBits(Traits, traits); }
    bool HasAnyTraits(MonsterTraits traits) const { return HasAnyTraitBits(Traits, traits); }

private:
    RuntimeFsmTemplate _attack;
    RuntimeFsmTemplate _evade;
    RuntimeFsmTemplate _horror;
};

/*
 * Gives each enumeration fixed numbers and a table that pairs names with values. The DescribeEnum
 * overload for a type returns that table under the type's name; its argument only selects the
 * overload. The two trait enumerations are bit sets, marked by a third value in their description,
 * and the functions at the end combine and test them. A new value needs a number of its own and an
 * entry in the table, or its name cannot be found there.
 */
#pragma once
// The enumerations of the content records, with the name tables that the database file, logs and
// saves use. Numbers are stored in saves: never renumber.

#include <cstdint>
#include <type_traits>

#include "engine/assets/Enums.h"

enum class ProductLine { Vorrowmere1stEd = 0, Vorrowmere2ndEd = 1, Figures = 2 };
inline constexpr engine::assets::EnumEntry<ProductLine> kProductLineNames[] = {
    {"Vorrowmere1stEd", ProductLine::Vorrowmere1stEd},
    {"Vorrowmere2ndEd", ProductLine::Vorrowmere2ndEd},
    {"Figures", ProductLine::Figures}};
constexpr engine::assets::EnumTable<ProductLine> DescribeEnum(ProductLine) { return {"ProductLine", kProductLineNames}; }

enum class InvestigatorGender { Male = 0, Female = 1 };
inline constexpr engine::assets::EnumEntry<InvestigatorGender> kInvestigatorGenderNames[] = {
    {"Male", InvestigatorGender::Male}, {"Female", InvestigatorGender::Female}};
constexpr engine::assets::EnumTable<InvestigatorGender> DescribeEnum(InvestigatorGender) {
    return {"InvestigatorGender", kInvestigatorGenderNames};
}

// ItemFilter and ItemSelectionMode number the same types differently, so convert case by case, not
// with a cast: Common is 0 here, but Common_Items is 2 and RANDOM_COMMON is 1.
enum class ItemType { Common = 0, Spell = 1, Unique = 2 };
inline constexpr engine::assets::EnumEntry<ItemType> kItemTypeNames[] = {
    {"Common", ItemType::Common}, {"Spell", ItemType::Spell}, {"Unique", ItemType::Unique}};
constexpr engine::assets::EnumTable<ItemType> DescribeEnum(ItemType) { return {"ItemType", kItemTypeNames}; }

/// Which item types a random draw accepts.
enum class ItemFilter { Spells_And_Common_Items = 0, Spells = 1, Common_Items = 2 };
inline constexpr engine::assets::EnumEntry<ItemFilter> kItemFilterNames[] = {
    {"Spells_And_Common_Items", ItemFilter::Spells_And_Common_Items},
    {"Spells", ItemFilter::Spells},
    {"Common_Items", ItemFilter::Common_Items}};
constexpr engine::assets::EnumTable<ItemFilter> DescribeEnum(ItemFilter) { return {"ItemFilter", kItemFilterNames}; }

enum class MapTileShape { Square = 0, Rect = 1 };
inline constexpr engine::assets::EnumEntry<MapTileShape> kMapTileShapeNames[] = {{"Square", MapTileShape::Square},
                                                                                 {"Rect", MapTileShape::Rect}};
constexpr engine::assets::EnumTable<MapTileShape> DescribeEnum(MapTileShape) {
    return {"MapTileShape", kMapTileShapeNames};
}

// The typed random modes sit one above the matching ItemType, RANDOM_SPELL 2 against Spell 1,
// because RANDOM takes 0.
enum class ItemSelectionMode { RANDOM = 0, RANDOM_COMMON = 1, RANDOM_SPELL = 2, RANDOM_UNIQUE = 3, ASSIGNED = 4 };
inline constexpr engine::assets::EnumEntry<ItemSelectionMode> kItemSelectionModeNames[] = {
    {"RANDOM", ItemSelectionMode::RANDOM},
    {"RANDOM_COMMON", ItemSelectionMode::RANDOM_COMMON},
    {"RANDOM_SPELL", ItemSelectionMode::RANDOM_SPELL},
    {"RANDOM_UNIQUE", ItemSelectionMode::RANDOM_UNIQUE},
    {"ASSIGNED", ItemSelectionMode::ASSIGNED}};
constexpr engine::assets::EnumTable<ItemSelectionMode> DescribeEnum(ItemSelectionMode) {
    return {"ItemSelectionMode", kItemSelectionModeNames};
}

/// Bit set of item traits; files give a list of names.
enum class ItemTraits : std::int32_t {
    // Zero is the empty set, not a trait: it adds nothing under operator|, and HasAllTraitBits
    // finds it in every set.
    None = 0,
    Weapon = 1,
    // A separate bit that does not include Weapon: an item with only 2 fails a test for Weapon,
    // which is 1. To match both, it needs both names.
    HeavyWeapon = 2,
    BladedWeapon = 4,
    Firearm = 8,
    Recovery = 16,
    Book = 32,
    Tool = 64,
    LightSource = 128,
    Trinket = 256,
    Powerful = 512,
    Weak = 1024,
    Utility = 2048,
    AttackSpell = 4096,
    Small = 8192,
    Large = 16384,
    Outdoor = 32768,
    Household = 65536,
    // Bit 17, the highest in use, so the next new trait takes 262144.
    Illicit = 131072,
};
// TraitNames in ItemModel.cpp walks this table, so its order sets the order of the text: a set of
// 9 reads "Weapon | Firearm". A bit with no entry here would be left out of that text.
inline constexpr engine::assets::EnumEntry<ItemTraits> kItemTraitsNames[] = {
    {"None", ItemTraits::None},           {"Weapon", ItemTraits::Weapon},
    {"HeavyWeapon", ItemTraits::HeavyWeapon}, {"BladedWeapon", ItemTraits::BladedWeapon},
    {"Firearm", ItemTraits::Firearm},     {"Recovery", ItemTraits::Recovery},
    {"Book", ItemTraits::Book},           {"Tool", ItemTraits::Tool},
    {"LightSource", ItemTraits::LightSource}, {"Trinket", ItemTraits::Trinket},
    {"Powerful", ItemTraits::Powerful},   {"Weak", ItemTraits::Weak},
    {"Utility", ItemTraits::Utility},     {"AttackSpell", ItemTraits::AttackSpell},
    {"Small", ItemTraits::Small},         {"Large", ItemTraits::Large},
    {"Outdoor", ItemTraits::Outdoor},     {"Household", ItemTraits::Household},
    {"Illicit", ItemTraits::Illicit}};
constexpr engine::assets::EnumTable<ItemTraits> DescribeEnum(ItemTraits) {
    return {"ItemTraits", kItemTraitsNames, true};
}

/// Bit set of monster traits; files give a list of names.
enum class MonsterTraits : std::int32_t {
    None = 0,
    Humanoid = 1,
    Beast = 2,
    Incorporeal = 4,
    Small = 8,
    Large = 16,
    Massive = 32,
    Human = 64,
    Caster = 128,
    Leader = 256,
    Undead = 512,
    Smart = 1024,
    Fast = 2048,
    Flying = 4096,
    Aquatic = 8192,
    Subterranean = 16384,
    Arctic = 32768,
    Interdimensional = 65536,
    Tentacles = 131072,
    Wings = 262144,
    Tail = 524288,
    Claws = 1048576,
    Mouths = 2097152,
    Unique = 4194304,
    // Medium and Huge have higher bits than Small, Large and Massive, so numeric order is not size
    // order.
    Medium = 8388608,
    Huge = 16777216,
    // Bit 25; five more fit, up to bit 30, before the sign bit of the 32-bit type.
    Fleshless = 33554432,
};
inline constexpr engine::assets::EnumEntry<MonsterTraits> kMonsterTraitsNames[] = {
    {"None", MonsterTraits::None},
    {"Humanoid", MonsterTraits::Humanoid},
    {"Beast", MonsterTraits::Beast},
    {"Incorporeal", MonsterTraits::Incorporeal},
    {"Small", MonsterTraits::Small},
    {"Large", MonsterTraits::Large},
    {"Massive", MonsterTraits::Massive},
    {"Human", MonsterTraits::Human},
    {"Caster", MonsterTraits::Caster},
    {"Leader", MonsterTraits::Leader},
    {"Undead", MonsterTraits::Undead},
    {"Smart", MonsterTraits::Smart},
    {"Fast", MonsterTraits::Fast},
    {"Flying", MonsterTraits::Flying},
    {"Aquatic", MonsterTraits::Aquatic},
    {"Subterranean", MonsterTraits::Subterranean},
    {"Arctic", MonsterTraits::Arctic},
    {"Interdimensional", MonsterTraits::Interdimensional},
    {"Tentacles", MonsterTraits::Tentacles},
    {"Wings", MonsterTraits::Wings},
    {"Tail", MonsterTraits::Tail},
    {"Claws", MonsterTraits::Claws},
    {"Mouths", MonsterTraits::Mouths},
    {"Unique", MonsterTraits::Unique},
    {"Medium", MonsterTraits::Medium},
    {"Huge", MonsterTraits::Huge},
    {"Fleshless", MonsterTraits::Fleshless}};
constexpr engine::assets::EnumTable<MonsterTraits> DescribeEnum(MonsterTraits) {
    return {"MonsterTraits", kMonsterTraitsNames, true};
}

/// Bit tests over the two trait sets.
template <class E>
    requires(std::is_same_v<E, ItemTraits> || std::is_same_v<E, MonsterTraits>)
constexpr std::int32_t TraitBits(E e) {
    // A scoped enum has no built-in bit operators, so the functions below go through this cast.
    // The constraint rejects other enumerations at compile time.
    return static_cast<std::int32_t>(e);
}
template <class E>
    requires(std::is_same_v<E, ItemTraits> || std::is_same_v<E, MonsterTraits>)
constexpr E operator|(E a, E b) {
    // Weapon | Firearm is 1 | 8 = 9. A result need not match a named value, which is valid because
    // the underlying type is fixed.
    return static_cast<E>(TraitBits(a) | TraitBits(b));
}
/// Every bit of `wanted` is in `have` (true for none).
template <class E>
constexpr bool HasAllTraitBits(E have, E wanted) {
    // With have 9 (Weapon, Firearm) and wanted 12 (BladedWeapon, Firearm) the common bits are 8,
    // not 12, so this is false.
    return (TraitBits(have) & TraitBits(wanted)) == TraitBits(wanted);
}
/// Some bit of `wanted` is in `have` (false for none).
template <class E>
constexpr bool HasAnyTraitBits(E have, E wanted) {
    // The same 9 and 12 share bit 8, so this is true.
    return (TraitBits(have) & TraitBits(wanted)) != 0;
}

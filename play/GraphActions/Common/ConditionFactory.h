#pragma once
// ConditionFactory: turns a comparison, and a game quantity with a comparison, into tests of one
// integer, for the scripts' tests and waits.

#include <functional>

#include "engine/assets/Enums.h"

/// The game quantity a condition reads at each test.
enum class ConditionTarget { Round = 0, PlayerCount = 1, MonsterCount = 2, TotalThreat = 3, UnspentThreat = 4, ActivatingMonsterCount = 5 };
inline constexpr engine::assets::EnumEntry<ConditionTarget> kConditionTargetNames[] = {
    {"Round", ConditionTarget::Round},
    {"PlayerCount", ConditionTarget::PlayerCount},
    {"MonsterCount", ConditionTarget::MonsterCount},
    {"TotalThreat", ConditionTarget::TotalThreat},
    {"UnspentThreat", ConditionTarget::UnspentThreat},
    {"ActivatingMonsterCount", ConditionTarget::ActivatingMonsterCount}};
constexpr engine::assets::EnumTable<ConditionTarget> DescribeEnum(ConditionTarget) { return {"ConditionTarget", kConditionTargetNames}; }

/// L compared with R: the left or tested value with the right or given one.
enum class ConditionOperator { GreaterThan = 0, GreaterThanOrEqualTo = 1, LesserThan = 2, LesserThanOrEqualTo = 3, EqualTo = 4 };
inline constexpr engine::assets::EnumEntry<ConditionOperator> kConditionOperatorNames[] = {
    {"GreaterThan", ConditionOperator::GreaterThan},
    {"GreaterThanOrEqualTo", ConditionOperator::GreaterThanOrEqualTo},
    {"LesserThan", ConditionOperator::LesserThan},
    {"LesserThanOrEqualTo", ConditionOperator::LesserThanOrEqualTo},
    {"EqualTo", ConditionOperator::EqualTo}};
constexpr engine::assets::EnumTable<ConditionOperator> DescribeEnum(ConditionOperator) { return {"ConditionOperator", kConditionOperatorNames}; }

class ConditionFactory {
public:
    /// True when `target` (L) compares to `value` (R) as the operator says.
    using Operator = bool (*)(int target, int value);
    /// True when the condition's quantity (L) compares to `value` (R).
    using Condition = std::function<bool(int value)>;

    /// Null for an operator outside 0 to 4.
    static Operator GetOperator(ConditionOperator op);
    /// A test reading the quantity when called; null for a target outside 0 to 5 or a bad operator.
    static Condition GetCondition(ConditionTarget target, ConditionOperator op);
    /// The quantity now; 0 for a target outside 0 to 5.
    static int ReadTarget(ConditionTarget target);
};

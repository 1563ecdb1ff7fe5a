/*
 * Builds a condition from two parts: GetOperator picks the comparison, and ReadTarget fetches the
 * quantity each time the finished test is called, so one condition can be kept and asked again as
 * the game changes.
 */
#include "play/GraphActions/Common/ConditionFactory.h"

#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Vor/GameData.h"

ConditionFactory::Operator ConditionFactory::GetOperator(ConditionOperator op) {
    switch (op) {
        // These lambdas capture nothing, which is what lets them convert to the plain function
        // pointer Operator.
        case ConditionOperator::GreaterThan: return [](int l, int r) { return l > r; };
        case ConditionOperator::GreaterThanOrEqualTo: return [](int l, int r) { return l >= r; };
        case ConditionOperator::LesserThan: return [](int l, int r) { return l < r; };
        case ConditionOperator::LesserThanOrEqualTo: return [](int l, int r) { return l <= r; };
        case ConditionOperator::EqualTo: return [](int l, int r) { return l == r; };
    }
    return nullptr;
}

int ConditionFactory::ReadTarget(ConditionTarget target) {
    switch (target) {
        case ConditionTarget::Round: return GameData::Round();
        case ConditionTarget::PlayerCount: return GameData::PlayerCount();
        case ConditionTarget::MonsterCount: return Manager<Vor_NodeMonster>::Count();
        case ConditionTarget::TotalThreat: return GameData::TotalThreat();
        case ConditionTarget::UnspentThreat: return GameData::UnspentThreat();
        case ConditionTarget::ActivatingMonsterCount: return Vor_MonsterManager::GetCountThatWillActivate();
    }
    return 0;
}

ConditionFactory::Condition ConditionFactory::GetCondition(ConditionTarget target, ConditionOperator op) {
    const Operator compare = GetOperator(op);
    const int t = static_cast<int>(target);
    // The range test relies on the targets running from 0 with ActivatingMonsterCount last; a
    // target added after it would be refused here until this bound moves.
    if (!compare || t < 0 || t > static_cast<int>(ConditionTarget::ActivatingMonsterCount)) return nullptr;
    // Both captures are copies. With Round and GreaterThanOrEqualTo, a value of 3 in round 4 tests
    // 4 >= 3 and gives true.
    return [target, compare](int value) { return compare(ReadTarget(target), value); };
}

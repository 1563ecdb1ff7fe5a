#pragma once
// IntComparison: the base of the actions that compare two integers (LeftSide Operator RightSide).
// What an unset side means differs between them, so the comparison tells it apart.

#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Common/ConditionFactory.h"

class IntComparison : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<IntComparison>& t) {
        t.Field("LeftSide", &IntComparison::LeftSide).Field("Operator", &IntComparison::Operator).Field("RightSide", &IntComparison::RightSide);
    }

    engine::fsm::IntParam LeftSide;
    ConditionOperator Operator = ConditionOperator::GreaterThan;
    engine::fsm::IntParam RightSide;

protected:
    /// Whether LeftSide compares to RightSide (false for an operator outside 0 to 4); nullopt
    /// when a side is unset.
    std::optional<bool> Compared() const {
        if (!IsSet(LeftSide) || !IsSet(RightSide)) return std::nullopt;
        const ConditionFactory::Operator compare = ConditionFactory::GetOperator(Operator);
        return compare && compare(Get(LeftSide), Get(RightSide));
    }
};

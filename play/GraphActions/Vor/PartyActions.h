#pragma once
// Questions about the party and the owned products.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "session/Models/ContentRef.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Models/ProductModel.h"

/// Whether `investigator` plays, with its place in the party in `ResultIndex` (-1 when not).
/// Does not finish: its event leaves the state.
class CheckInvestigator : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<CheckInvestigator>& t);
    void Reset() override { ResultIndex = -1; }
    void OnEnter() override;

    ContentRef<InvestigatorModel> investigator;
    engine::fsm::IntParam ResultIndex;
    engine::fsm::EventId InvestigatorInPlayEvent;
    engine::fsm::EventId InvestigatorNotInPlayEvent;
};

/// `storeResult` = the content id of the party member at `PlayerIndex`, or -1.
class GetInvestigatorId : public engine::fsm::Action {
public:
    static constexpr int kMaxPlayerIndex = 4;
    static void Describe(engine::assets::TypeBuilder<GetInvestigatorId>& t);
    void OnEnter() override;

    engine::fsm::IntParam PlayerIndex;
    engine::fsm::IntParam storeResult;
};

class IsProductOwned : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<IsProductOwned>& t);
    void OnEnter() override;

    ContentRef<ProductModel> Product;
    engine::fsm::EventId trueEvent;
    engine::fsm::EventId falseEvent;
};

#pragma once
// Checks that a game read back is the sample of TestRecords (values, nulls, subclasses and the
// identity of shared records).

#include "TestRecords.h"

namespace nrbf_test {

void expectSample(const Qor::Common::GameSerializer::SerializedGame& g);
void expectSampleGameData(const GameDataModel& m);

}  // namespace nrbf_test

#pragma once
// The checks of the texts that the message log stores: the log keeps text keys in lines of
// "|"-separated fields closed by "]", with no escape, and reads a string beginning with "(" as the
// placeholder text of a failed insert.

#include "tools/vor-content-check/ContentCheck.h"

namespace ContentCheck {

/// Every key of every text table under the content's "localization" folder: none begins with "("
/// or holds "|", "]" or a line break.
void CheckMessageLogKeys(Context& ctx);

}  // namespace ContentCheck

#include "framework/Common/Serialization/SerializerBase.h"

#include "framework/Tools/QorTools.h"

namespace Qor::Common {

const std::string& SerializerBase::FullObjectName() {
    if (_fullNamePath.empty() && gameObject()) _fullNamePath = QorTools::GetFullName(gameObject());
    return _fullNamePath;
}

}  // namespace Qor::Common

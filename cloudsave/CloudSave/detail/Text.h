#pragma once
// The log lines of cloud save: composite formatting that never fails (a bad format logs as is).

#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace Qor::Core::CloudSave::detail {

template <class... A>
std::string Text(std::string_view format, const A&... args) {
    auto text = engine::Format(format, args...);
    return text ? std::move(text).value() : std::string(format);
}

}  // namespace Qor::Core::CloudSave::detail

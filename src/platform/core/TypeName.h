#pragma once
#include <string>
#include <string_view>

namespace hexmoor::platform {

// The namespace-qualified name of a type, e.g. "hexmoor::board::GameMode", taken from the compiler.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    auto start = p.find(key) + key.size();
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}

template <class T>
std::string TypeNameString() {
    return std::string(TypeName<T>());
}

}  // namespace hexmoor::platform

#pragma once

#include <string>
#include <typeinfo>

namespace eng {

/// The readable name of a type from its `typeid` name ("lv::LevelLoader"), for messages.
[[nodiscard]] std::string Demangle(const char* mangled);

template <class T>
[[nodiscard]] std::string TypeName() {
    return Demangle(typeid(T).name());
}

}  // namespace eng

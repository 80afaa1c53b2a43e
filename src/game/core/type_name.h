#pragma once
// The plain name of a game type ("EventManager" for game::EventManager), as logs and
// singleton object names show it.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game {

template <class T>
std::string TypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    if (name.rfind("game::", 0) == 0) name = name.substr(6);
    return name;
}

}  // namespace game

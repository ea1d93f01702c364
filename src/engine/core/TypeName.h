#pragma once
// Full type names for log lines and object names, in the host's dotted form
// ("Rilo::NoteEventItem" reads "Rilo.NoteEventItem").
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& info);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace engine

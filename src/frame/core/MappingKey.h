#pragma once
// MappingKey: one key mapping of the importer settings and of the ads data: the name to look
// for ("idle" when created), a name that must not be there, and the name it maps to.
#include <string>

struct MappingKey {
    std::string key = "idle";
    std::string notKey;
    std::string mappingKey;
};

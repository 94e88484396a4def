/*
 * Shortens a full type name to the part after its last namespace.
 */
#include "app/pools/MonoSingleton.h"

#include "platform/framework/core/TypeName.h"

namespace Kestrune {

std::string SimpleTypeName(std::type_index type) {
    std::string name = Framework::TypeName(type);
    // The last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // "A::Box<B::C>" gives "Box<B::C>": the first "::" sets start to 3, the second lies at
        // depth 1 and is passed over.
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

} // namespace Kestrune

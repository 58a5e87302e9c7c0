#pragma once
// Readable names of C++ types as the framework writes them in logs and object names: the namespace, a
// dot, the class name ("Kembra.Config"); or the bare class name.
#include <string>
#include <typeinfo>

namespace Kembra {

class TypeName {
public:
    /// "Namespace.Class" (nested namespaces joined by dots), or "Class" outside any namespace.
    template <class T>
    static std::string Full() {
        return FromMangled(typeid(T).name(), false);
    }
    /// The class name without its namespace.
    template <class T>
    static std::string Short() {
        return FromMangled(typeid(T).name(), true);
    }

private:
    static std::string FromMangled(const char* mangled, bool shortName);
};

}  // namespace Kembra

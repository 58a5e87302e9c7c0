/*
 * Demangles the runtime's type name, then either keeps the part after the last scope mark or turns
 * each scope mark into a dot.
 */
#include "app/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kembra {

std::string TypeName::FromMangled(const char* mangled, bool shortName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free; when it fails, the mangled
    // text is used as the name.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (shortName) {
        auto pos = name.rfind("::");
        return pos == std::string::npos ? name : name.substr(pos + 2);
    }
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        bool scope = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
        dotted += scope ? '.' : name[i];
        // Skips the second colon, so Kembra::Config gives Kembra.Config with a single dot.
        if (scope) ++i;
    }
    return dotted;
}

}  // namespace Kembra

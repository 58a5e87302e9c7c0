#include "app/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kembra {

std::string TypeName::FromMangled(const char* mangled, bool shortName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (shortName) {
        auto pos = name.rfind("::");
        return pos == std::string::npos ? name : name.substr(pos + 2);
    }
    for (auto pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1)) name.replace(pos, 2, ".");
    return name;
}

}  // namespace Kembra

#pragma once
// Why the ad-mediation service could not load or show an ad.
#include <string>

namespace Kembra {

struct AdError {
    int code = 0;
    std::string description;
};

}  // namespace Kembra

#pragma once
// Outcome of the analytics back end's dependency check.
namespace Kembra {

/// Only Available lets the back end be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

}  // namespace Kembra

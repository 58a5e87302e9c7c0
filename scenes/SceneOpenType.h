#pragma once
// How an opened scene meets the scenes already visible.

namespace Kembra {

enum class SceneOpenType {
    /// The opened scene replaces every visible scene.
    Single = 0,
    /// The opened scene goes on top of the visible ones.
    Additive = 1,
};

}  // namespace Kembra

#pragma once
// The element kinds the game knows, in the order they are registered: that order is the order in
// which a level's elements are written and built (kind by kind, each in file order). The built-in kinds
// register themselves on first use of Instance(); a test may add a kind of its own before it reads a
// level that uses it. Register kinds on the main thread, before reading levels.
#include <memory>
#include <string_view>
#include <vector>

#include "content/levels/LevelKind.h"
#include "content/levels/LevelKindOf.h"

class LevelKinds {
public:
    /// The game's kinds: the built-in ones, and any a test added.
    static LevelKinds& Instance();
    /// A list with the built-in kinds only.
    static LevelKinds BuiltIn();

    /// Adds the kind of `Record` (named by its `Kind`) built by `Template`; false, and nothing changes,
    /// when a kind of that name is known already.
    template <class Record, class Template>
    bool Register() {
        return Add(std::make_unique<LevelKindOf<Record, Template>>());
    }
    bool Add(std::unique_ptr<const LevelKind> kind);

    /// The kind named `name`; nullptr when there is none.
    const LevelKind* Find(std::string_view name) const;
    /// Every kind's name, in order.
    std::vector<std::string_view> Names() const;
    const std::vector<std::unique_ptr<const LevelKind>>& all() const { return kinds_; }

private:
    LevelKinds() = default;
    void AddBuiltIns();

    std::vector<std::unique_ptr<const LevelKind>> kinds_;
};

#pragma once
// One kind of level element ("ground", "enemy" ...) as the level file code sees it, whatever its record:
// it reads an element of its kind into the level's lists, writes them, builds them, and shows its fields
// in the guide. LevelKindOf makes one from a record (with its `Fields` and, optionally, `Check`) and a
// template (with its `Build`); LevelKinds holds the kinds the game knows.
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelBuild.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelElements.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFieldReader.h"
#include "content/levels/LevelShape.h"

class LevelKind {
public:
    /// The field that names an element's kind, read before the kind is known.
    static constexpr LevelField KindField = LevelField("kind").Required();
    /// The field every element may have before its own.
    static constexpr LevelField IdField = LevelField("id").Id().Means(
        "The object's name in the level, for tests, bots and your own notes. Two "
        "elements never share an id.");

    virtual ~LevelKind() = default;

    /// The kind as the "kind" field names it.
    virtual std::string_view Name() const = 0;
    /// Where the kind's objects go in the level's tree.
    virtual LevelBuild::Group Under() const = 0;
    /// Reads one element of this kind from `fields` (its "kind" already read), with the problems of its
    /// id and fields and of its own checks, telling `level` where it stands; adds it to its list in `into`.
    /// The caller reports the unknown fields.
    virtual void Read(LevelFieldReader& fields, LevelChecks& level, LevelElements& into) const = 0;
    /// Adds the elements of this kind in `from` to `lines`, one JSON object a line, "kind" first.
    virtual void Write(const LevelElements& from, std::vector<std::string>& lines) const = 0;
    /// Builds the objects of every element of this kind in `from` under `build.parent`.
    virtual void Build(const LevelElements& from, const LevelBuild& build) const = 0;
    /// Adds the shape of every element of this kind in `from` to `into`, when the kind draws itself so
    /// (LevelShape); the map draws them.
    virtual void Shapes(const LevelElements& from, std::vector<LevelShape>& into) const = 0;
    /// The guide's table of the kind's own fields (without "kind" and "id").
    virtual std::string FieldTable() const = 0;
};

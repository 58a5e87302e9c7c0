#pragma once
// Reads a record from one JSON object of a level file through the record's `Fields`: each field with
// the problems its LevelField describes, a field that holds a record of its own (LevelNestedRecord) as
// an object read the same way. A field with a problem keeps its default.
//
// It then serves the record's own `Check(LevelRecordReader&)`, run once its fields are read: the rules
// that span fields (Problem, with Given, Read and Fine telling how each field went), and what the
// element means to the level-wide checks (Place, Ground, Deck).
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelChoice.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFieldReader.h"
#include "content/levels/LevelFieldType.h"
#include "content/levels/LevelText.h"
#include "engine/Math.h"

class LevelRecordReader {
public:
    /// Reads from the object of `fields`; ids and placements go to `level`.
    LevelRecordReader(LevelFieldReader& fields, LevelChecks& level);

    template <class T>
    void operator()(const LevelField& field, T& value) {
        const bool given = fields_.Has(field.key);
        bool read = false;
        if constexpr (LevelNestedRecord<T>)
            read = ReadNested(field, value);
        else
            read = LevelFieldType<T>::Read(fields_, field, value);
        if constexpr (std::is_same_v<T, std::string>)
            if (read && field.limit == LevelField::Limit::Id) read = KeepId(field, value);
        Note(field, given, read);
    }

    /// A field given as one of the names in `choices`.
    template <class E>
    void operator()(const LevelField& field, E& value, std::type_identity_t<std::span<const LevelChoice<E>>> choices) {
        const bool given = fields_.Has(field.key);
        std::string name;
        bool read = fields_.Text(field.key, name, field.need);
        if (read) read = Choose(field, name, value, choices);
        Note(field, given, read);
    }

    // --- for a record's Check ---

    void Problem(std::string_view key, std::string message) { fields_.Problem(key, std::move(message)); }
    /// The path of the field `key` in the file ("elements[3].position").
    std::string PathOf(std::string_view key) const { return fields_.PathOf(key); }
    /// Whether the object has the field, read well or not.
    bool Given(std::string_view key) const;
    /// The field was given and read without a problem.
    bool Read(std::string_view key) const;
    /// None of `keys` has a problem: each was read, or left out where it may be.
    bool Fine(std::initializer_list<std::string_view> keys) const;
    /// No field read so far has a problem.
    bool AllFine() const;

    /// `point` must lie over walkable ground (or, with GroundOrDeck, over a bridge deck); the problem
    /// names the field `key`, and `which` point of the element when it has many.
    void Place(engine::Vec3 point, std::string_view key, LevelChecks::Over over = LevelChecks::Over::Ground,
               std::string which = {});
    /// As Place, and `point` must also be `rest` above the top face of what it lies over (0: feet on
    /// the ground). [Units: wu]
    void PlaceAt(engine::Vec3 point, float rest, std::string_view key,
                 LevelChecks::Over over = LevelChecks::Over::Ground, std::string which = {});
    /// The element's `box` is walkable ground; `fine`: the box was read without a problem.
    void Ground(const LevelBox& box, bool fine) { level_.Ground(box, fine); }
    /// The ground the element just made is drawn in `color`.
    void Paint(engine::Color color) { level_.Paint(color); }
    /// A pixel in `color` lies at `point`, for the check that it stands out from the ground; the field
    /// `key` names it.
    void Shown(engine::Vec3 point, engine::Color color, std::string_view key) {
        level_.Shown(point, color, PathOf(key));
    }
    /// The element's `box` is a bridge deck, standing from the start when `built`; `fine` as for Ground.
    void Deck(const LevelBox& box, bool fine, bool built = false) { level_.Deck(box, fine, built); }
    /// The element's `box` is a solid wall.
    void Wall(const LevelBox& box) { level_.Wall(box); }
    /// The element is a bridge with this barrier and deck; `built`: standing from the start.
    void Bridge(const LevelBox& block, const LevelBox& deck, bool built) { level_.Bridge(block, deck, built); }
    /// The hero gets `pixels` at `point` (a loose piece, an enemy's drop).
    void Loot(engine::Vec3 point, int pixels) { level_.Loot(point, pixels); }
    /// The element is a pad at `point` whose weapon costs `cubes`.
    void Price(engine::Vec3 point, int cubes) { level_.Price(point, cubes); }
    /// The hero must touch `point` (a pixel, a pad); the field `key` names it.
    void Item(engine::Vec3 point, std::string_view key) { level_.Item(point, PathOf(key)); }

private:
    /// How one field went.
    struct Status {
        std::string_view key;
        bool given;
        bool fine;
    };

    template <class T>
    bool ReadNested(const LevelField& field, T& value) {
        const LevelFieldReader::Json* object = fields_.Object(field.key, field.need);
        if (!object) return false;
        LevelFieldReader part = fields_.Part(field.key, *object);
        LevelRecordReader nested(part, level_);
        value.Fields(nested);
        if constexpr (requires { value.Check(nested); }) value.Check(nested);
        part.ReportUnknown();
        return nested.AllFine();
    }

    template <class E>
    bool Choose(const LevelField& field, const std::string& name, E& value, std::span<const LevelChoice<E>> choices) {
        std::vector<std::string_view> names;
        for (const LevelChoice<E>& choice : choices) {
            if (choice.name == name) {
                value = choice.value;
                return true;
            }
            names.push_back(choice.name);
        }
        Problem(field.key, "must be " + LevelText::Either(names, "\"") + ", got " +
                               LevelFieldReader::Show(LevelFieldReader::Json(name)));
        return false;
    }

    bool KeepId(const LevelField& field, const std::string& id);
    void Note(const LevelField& field, bool given, bool read);
    const Status* Find(std::string_view key) const;

    LevelFieldReader& fields_;
    LevelChecks& level_;
    std::vector<Status> statuses_;
};

#pragma once
// Reads the fields of one JSON object of a level file into plain values, and writes a problem for
// each field that is missing, of the wrong type or out of range. It remembers every field it was asked
// about, so that `ReportUnknown` can name the ones nobody asked for (usually a typo). A field with a
// problem keeps its default value.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/levels/LevelField.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelFieldReader {
public:
    using Json = nlohmann::ordered_json;

    using Need = LevelField::Need;
    /// What a number may be, beyond lying within ±Largest (Id is not a number's limit).
    using Limit = LevelField::Limit;
    /// The largest size of any number in a level file; more is surely a slip.
    static constexpr double Largest = 1'000'000;

    /// `object` must be a JSON object; `path` is where it sits ("" for the file's top level,
    /// "elements[3]", "elements[3].block"). NOTE: field names passed to the readers are kept as views,
    /// so they must outlive the reader (string literals do).
    LevelFieldReader(const Json& object, std::string path, std::vector<LevelProblem>& problems);

    /// The path of a field of this object: "price" at the top level, "elements[3].price" below.
    std::string PathOf(std::string_view key) const;
    void Problem(std::string_view key, std::string message);
    /// Whether the object has the field; asking does not make the field known.
    bool Has(std::string_view key) const;
    /// The field's value, or nullptr when it is absent (and, when required, a "missing" problem).
    const Json* Take(std::string_view key, Need need = Need::Optional);
    /// A reader of `object`, the value of this object's field `key`, adding to the same problems.
    LevelFieldReader Part(std::string_view key, const Json& object) const;

    // Each returns true when the field was given and read without a problem.
    bool Text(std::string_view key, std::string& value, Need need = Need::Optional);
    bool Flag(std::string_view key, bool& value, Need need = Need::Optional);
    bool Number(std::string_view key, float& value, Limit limit = Limit::Any, Need need = Need::Optional);
    bool Whole(std::string_view key, int& value, int minimum, Need need = Need::Optional);
    /// Three numbers [x, y, z].
    bool Vector(std::string_view key, engine::Vec3& value, Need need = Need::Optional);
    /// Three numbers [x, y, z], each above 0.
    bool Size(std::string_view key, engine::Vec3& value, Need need = Need::Optional);
    /// "#rrggbb" or "#rrggbbaa".
    bool Colour(std::string_view key, engine::Color& value, Need need = Need::Optional);
    /// The field holds an object; nullptr (and a problem) when it is absent but required, or not an object.
    const Json* Object(std::string_view key, Need need = Need::Optional);

    /// One problem for each field of the object that was never asked for.
    void ReportUnknown();

    /// A short, one-line picture of a value for "got ..." in messages.
    static std::string Show(const Json& value);
    /// The choice closest to `word` when it is a likely typo of it (at most two letters off), else empty.
    static std::string_view Suggest(std::string_view word, std::span<const std::string_view> choices);

private:
    bool ReadNumber(std::string_view key, const Json& value, double& number, std::string_view noun);
    bool ReadVector(std::string_view key, const Json& value, engine::Vec3& vector);

    const Json& object_;
    std::string path_;
    std::vector<LevelProblem>& problems_;
    /// Every field asked about, in the order asked: the fields this object may have.
    std::vector<std::string_view> known_;
};

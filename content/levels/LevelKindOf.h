#pragma once
// The element kind made of a record type and its template:
//
//   struct LevelBeacon {                       // the record
//       static constexpr std::string_view Kind = "beacon";
//       std::string id;                        // every record has one
//       engine::Vec3 position{0.f};
//       template <class V> void Fields(V& v) { v(LevelField("position").Required(), position); }
//       void Check(LevelRecordReader& check);  // optional: rules across fields, placements, ground
//       bool operator==(const LevelBeacon&) const = default;
//   };
//   struct BeaconTemplate {                    // the template
//       static constexpr LevelBuild::Group Under = LevelBuild::Group::Root;   // optional
//       static void Build(const LevelBeacon& beacon, const LevelBuild& build);
//       static LevelShape Shape(const LevelBeacon& beacon);                   // optional: for the map
//   };
//
//   LevelKinds::Instance().Register<LevelBeacon, BeaconTemplate>();
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/levels/LevelFieldTable.h"
#include "content/levels/LevelKind.h"
#include "content/levels/LevelRecordReader.h"
#include "content/levels/LevelRecordWriter.h"
#include "content/levels/LevelText.h"

template <class Record, class Template>
class LevelKindOf final : public LevelKind {
public:
    std::string_view Name() const override { return Record::Kind; }

    LevelBuild::Group Under() const override {
        if constexpr (requires { Template::Under; })
            return Template::Under;
        else
            return LevelBuild::Group::Root;
    }

    void Read(LevelFieldReader& fields, LevelChecks& level, LevelElements& into) const override {
        Record record{};
        LevelRecordReader reading(fields, level);
        reading(IdField, record.id);
        record.Fields(reading);
        if constexpr (requires { record.Check(reading); }) record.Check(reading);
        into.Of<Record>().push_back(std::move(record));
    }

    void Write(const LevelElements& from, std::vector<std::string>& lines) const override {
        for (const Record& record : from.template Of<Record>()) {
            LevelRecordWriter writer;
            writer.Add(KindField.key, LevelText::Quoted(Name()));
            writer(IdField, record.id);
            writer.Record(record);
            lines.push_back(writer.OneLine());
        }
    }

    void Build(const LevelElements& from, const LevelBuild& build) const override {
        for (const Record& record : from.template Of<Record>()) Template::Build(record, build);
    }

    void Shapes(const LevelElements& from, std::vector<LevelShape>& into) const override {
        if constexpr (requires(const Record& record) { Template::Shape(record); })
            for (const Record& record : from.template Of<Record>()) into.push_back(Template::Shape(record));
    }

    std::string FieldTable() const override { return LevelFieldTable::Of<Record>(); }
};

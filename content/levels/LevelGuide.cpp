/*
 * Makes the guide's tables by handing a LevelFieldTable, as the visitor, to the Fields methods
 * that describe the records. The fixed sections come first, then one table for each registered
 * weapon and each given kind, so a newly registered one appears without a change here.
 */
#include "content/levels/LevelGuide.h"

#include "content/levels/LevelDescription.h"
#include "content/levels/LevelFieldTable.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelText.h"
#include "content/levels/weapons/WeaponKinds.h"

namespace {

std::string TopTable() {
    LevelFieldTable table;
    int format = LevelFile::CurrentFormat;
    table(LevelFile::FormatField, format);
    LevelDescription level;
    level.Fields(table);
    // The elements are a list of mixed kinds rather than one typed value, so their row is written
    // out by hand.
    table.Row(LevelFile::ElementsField.key, "list", "required", std::string(LevelFile::ElementsField.meaning));
    return table.Text();
}

std::string ElementTable(const LevelKinds& kinds) {
    LevelFieldTable table;
    const std::vector<std::string_view> names = kinds.Names();
    // KindField carries no meaning text of its own; the row spells out the names of the kinds
    // passed in.
    table.Row(LevelKind::KindField.key, "text", "required", LevelText::Either(names, "`") + ".");
    std::string id;
    table(LevelKind::IdField, id);
    return table.Text();
}

/// The fields of `weapon`'s own tuning record.
std::string TuningTable(const WeaponKind& weapon) {
    // Only the weapon knows the type of its tuning record, so it makes one, whose Fields then fill
    // the table.
    LevelAnyRecord tuning = weapon.NewTuning();
    LevelFieldTable table;
    tuning.Fields(table);
    return table.Text();
}

}  // namespace

std::vector<LevelGuide::Table> LevelGuide::Tables(const LevelKinds& kinds) {
    std::vector<Table> tables = {{"The file at a glance", TopTable()},
                                 {"hero", LevelFieldTable::Of<LevelHeroStart>()},
                                 {"finish", LevelFieldTable::Of<LevelFinish>()},
                                 {"weapons", LevelFieldTable::Of<LevelWeapons>()}};
    // Weapons come from the shared registry, whereas the element kinds come from the argument.
    for (const auto& weapon : WeaponKinds::Instance().all())
        tables.push_back({std::string(weapon->TuningField().key), TuningTable(*weapon)});
    tables.push_back({"bullet", LevelFieldTable::Of<LevelBulletTuning>()});
    tables.push_back({"Elements", ElementTable(kinds)});
    for (const auto& kind : kinds.all()) tables.push_back({std::string(kind->Name()), kind->FieldTable()});
    return tables;
}

/*
 * Builds a Markdown table as text: `Row` stores each finished line, and `Text` puts them below the
 * header in the order they were added.
 */
#include "content/levels/LevelFieldTable.h"

void LevelFieldTable::Row(std::string_view key, std::string type, std::string shownDefault, std::string meaning) {
    std::string row = "|";
    // An empty cell still gets its bar, so the row keeps four columns.
    for (const std::string& cell : {"`" + std::string(key) + "`", type, shownDefault, meaning})
        row += cell.empty() ? " |" : " " + cell + " |";
    rows_.push_back(row);
}

std::string LevelFieldTable::Text() const {
    std::string text = "| field | type | default | meaning |\n|---|---|---|---|\n";
    for (const std::string& row : rows_) text += row + "\n";
    return text;
}

std::string LevelFieldTable::Shown(const LevelRecordWriter& writer) {
    if (writer.entries().empty()) return "";
    return "`" + writer.entries().front().second + "`";
}

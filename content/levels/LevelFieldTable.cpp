#include "content/levels/LevelFieldTable.h"

void LevelFieldTable::Row(std::string_view key, std::string type, std::string shownDefault, std::string meaning) {
    rows_.push_back("| `" + std::string(key) + "` | " + type + " | " + shownDefault + " | " + meaning + " |");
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

/*
 * Keeps fields in the order they are added and joins them into a JSON object on one line or
 * several. Keys are quoted here, but each value goes in as it stands, so it must already be JSON.
 */
#include "content/levels/LevelRecordWriter.h"

void LevelRecordWriter::Add(std::string_view key, std::string text) { entries_.emplace_back(key, std::move(text)); }

std::string LevelRecordWriter::OneLine() const {
    std::string text = "{";
    for (const auto& [key, value] : entries_)
        text += (text.size() > 1 ? ", " : "") + LevelText::Quoted(key) + ": " + value;
    return text + "}";
}

std::string LevelRecordWriter::Lines() const {
    std::string text = "{\n";
    for (std::size_t i = 0; i < entries_.size(); ++i)
        text += "  " + LevelText::Quoted(entries_[i].first) + ": " + entries_[i].second +
                (i + 1 < entries_.size() ? ",\n" : "\n");
    return text + "}\n";
}

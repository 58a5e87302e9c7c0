#pragma once
// Places on a rectangle: `columns` along +X, `rows` along +Z. Level files write it [columns, rows].
struct LevelGrid {
    /// The most places along either side; more is surely a slip.
    static constexpr int Largest = 10'000;

    /// [Limit: 1..Largest]
    int columns = 1;
    /// [Limit: 1..Largest]
    int rows = 1;

    int Count() const { return columns * rows; }

    bool operator==(const LevelGrid&) const = default;
};

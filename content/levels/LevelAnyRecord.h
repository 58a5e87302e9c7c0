#pragma once
// A field that holds a record whose type is known only when the game runs (a registered weapon's tuning
// in the level's "weapons"): it keeps one record of the type it was made with, and the level file's
// three visitors (LevelRecordReader, LevelRecordWriter, LevelFieldTable) walk that record's `Fields` as
// they walk a nested record of their own. An empty one has no fields.
//
//   LevelAnyRecord tuning = LevelAnyRecord::Of<LevelWeaponTuning>();
//   v(LevelField("gun").Means("..."), tuning);   // in a record's Fields, like any nested record
//   tuning.As<LevelWeaponTuning>()->gunRange;
//
// Make one only where the three visitors are included (LevelAnyRecord::Of instantiates them).
#include <any>
#include <string_view>
#include <type_traits>
#include <utility>

class LevelFieldTable;
class LevelRecordReader;
class LevelRecordWriter;

class LevelAnyRecord {
public:
    static constexpr std::string_view TypeName = "object";

    LevelAnyRecord() = default;

    /// One holding `record`.
    template <class R>
    static LevelAnyRecord Of(R record = R{}) {
        LevelAnyRecord any;
        any.record_ = std::move(record);
        any.ops_ = &OpsOf<R>;
        return any;
    }

    /// The record, when it is of type R; nullptr otherwise.
    template <class R>
    R* As() {
        return std::any_cast<R>(&record_);
    }
    template <class R>
    const R* As() const {
        return std::any_cast<R>(&record_);
    }

    /// The held record's fields, for the visitor `v`.
    template <class V>
    void Fields(V& v) {
        if (!ops_) return;
        if constexpr (std::is_same_v<V, LevelRecordReader>)
            ops_->read(record_, v);
        else if constexpr (std::is_same_v<V, LevelRecordWriter>)
            ops_->write(record_, v);
        else if constexpr (std::is_same_v<V, LevelFieldTable>)
            ops_->table(record_, v);
        else
            static_assert(sizeof(V) == 0, "LevelAnyRecord is walked by the level file's own visitors only");
    }
    /// The held record's own Check, if it has one.
    void Check(LevelRecordReader& check) {
        if (ops_) ops_->check(record_, check);
    }

    /// Records of one type with equal values; two empty ones are equal.
    bool operator==(const LevelAnyRecord& other) const {
        if (ops_ != other.ops_) return false;
        return !ops_ || ops_->equal(record_, other.record_);
    }

private:
    struct Ops {
        void (*read)(std::any&, LevelRecordReader&);
        void (*write)(std::any&, LevelRecordWriter&);
        void (*table)(std::any&, LevelFieldTable&);
        void (*check)(std::any&, LevelRecordReader&);
        bool (*equal)(const std::any&, const std::any&);
    };

    template <class R, class V>
    static void Visit(std::any& record, V& v) {
        std::any_cast<R>(&record)->Fields(v);
    }
    template <class R>
    static void CheckOf(std::any& record, LevelRecordReader& check) {
        if constexpr (requires(R & r) { r.Check(check); }) std::any_cast<R>(&record)->Check(check);
    }
    template <class R>
    static bool Equal(const std::any& a, const std::any& b) {
        return *std::any_cast<R>(&a) == *std::any_cast<R>(&b);
    }
    template <class R>
    static constexpr Ops OpsOf{&Visit<R, LevelRecordReader>, &Visit<R, LevelRecordWriter>, &Visit<R, LevelFieldTable>,
                               &CheckOf<R>, &Equal<R>};

    std::any record_;
    const Ops* ops_ = nullptr;
};

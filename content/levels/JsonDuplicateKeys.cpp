#include "content/levels/JsonDuplicateKeys.h"

#include <cstddef>
#include <set>

#include <nlohmann/json.hpp>

namespace {

// Walks the text as a stream of events. Each open list or object keeps only its own step (its current
// key or index); the path of a value is put together from the steps only when a duplicate is found, so
// memory grows with the text, not with the square of its nesting.
class DuplicateKeyWalker {
public:
    using json = nlohmann::json;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool key(json::string_t& key) {
        Frame& frame = frames_.back();
        frame.key = key;
        if (!frame.keys.insert(key).second) duplicates.push_back(Path());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::vector<std::string> duplicates;

private:
    struct Frame {
        bool isObject = false;
        std::string key;
        std::size_t index = 0;
        std::set<std::string> keys;
    };

    // The path of the value being read: "elements[2].health".
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (!frame.isObject)
                path += "[" + std::to_string(frame.index) + "]";
            else
                path += (path.empty() ? "" : ".") + frame.key;
        }
        return path;
    }
    bool Open(bool isObject) {
        frames_.emplace_back().isObject = isObject;
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return Value();
    }
    // A value is complete: the next element of an array has the next index.
    bool Value() {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
        return true;
    }

    std::vector<Frame> frames_;
};

}  // namespace

std::vector<std::string> JsonDuplicateKeys::Find(std::string_view text) {
    // NOTE: nothing is caught here: a failure other than text that is not JSON (running out of memory)
    // must reach the caller, not pass for "no duplicates".
    DuplicateKeyWalker walker;
    if (!nlohmann::json::sax_parse(text, &walker)) return {};
    return walker.duplicates;
}

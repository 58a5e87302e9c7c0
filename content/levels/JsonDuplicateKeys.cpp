#include "content/levels/JsonDuplicateKeys.h"

#include <cstddef>
#include <set>

#include <nlohmann/json.hpp>

namespace {

// Walks the text as a stream of events and keeps the path of the value being read.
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
        if (!frame.keys.insert(key).second) duplicates.push_back(ChildPath());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::vector<std::string> duplicates;

private:
    struct Frame {
        bool isObject = false;
        std::string path;
        std::string key;
        std::size_t index = 0;
        std::set<std::string> keys;
    };

    std::string ChildPath() const {
        if (frames_.empty()) return {};
        const Frame& frame = frames_.back();
        if (!frame.isObject) return frame.path + "[" + std::to_string(frame.index) + "]";
        return frame.path.empty() ? frame.key : frame.path + "." + frame.key;
    }
    bool Open(bool isObject) {
        Frame frame;
        frame.isObject = isObject;
        frame.path = ChildPath();
        frames_.push_back(std::move(frame));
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
    DuplicateKeyWalker walker;
    try {
        if (!nlohmann::json::sax_parse(text, &walker)) return {};
    } catch (const std::exception&) {
        return {};
    }
    return walker.duplicates;
}

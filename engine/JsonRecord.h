#pragma once
// JSON for plain records. A record lists its fields once, in declared order:
//
//   struct PlayerData {
//       std::string UserID = "0";
//       int TotalGold = 500;
//       template <class V> void Fields(V& v) { v("UserID", UserID); v("TotalGold", TotalGold); }
//   };
//
// Writing gives one object with the keys in that order and no white space. Reading accepts keys in any
// order, ignores unknown keys and leaves missing ones at their defaults; text that is not a JSON object,
// or a known key holding a value of the wrong type, gives no record.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonRecord {
public:
    template <class T>
    static std::string Write(const T& record) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        Writer writer{json};
        const_cast<T&>(record).Fields(writer);
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    /// Fills `record` from `text`; false (record unchanged) when the text gives no record.
    template <class T>
    static bool Read(std::string_view text, T& record) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return false;
        T copy = record;
        Reader reader{json};
        copy.Fields(reader);
        if (!reader.ok) return false;
        record = std::move(copy);
        return true;
    }

    template <class T>
    static std::optional<T> Parse(std::string_view text) {
        T record{};
        if (!Read(text, record)) return std::nullopt;
        return record;
    }

private:
    struct Writer {
        nlohmann::ordered_json& json;
        template <class F>
        void operator()(const char* key, const F& field) {
            json[key] = field;
        }
    };
    struct Reader {
        const nlohmann::json& json;
        bool ok = true;
        template <class F>
        void operator()(const char* key, F& field) {
            auto it = json.find(key);
            if (it == json.end() || it->is_null()) return;
            try {
                F value = it->template get<F>();
                if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
                    if (!it->is_number_integer()) throw std::invalid_argument(key);
                }
                field = std::move(value);
            } catch (const std::exception&) {
                ok = false;
            }
        }
    };
};

}  // namespace engine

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
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
    template <class F>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class F>
    struct IsStringMap : std::false_type {};
    template <class E, class C, class A>
    struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

    /// Whether `j` holds a value of the field's type: the JSON library alone would turn true into 1,
    /// 1.5 into 1 and 300 into 44 for an 8-bit field. Types not listed here are left to the library.
    template <class F>
    static bool Fits(const nlohmann::json& j) {
        if constexpr (std::is_same_v<F, bool>) {
            return j.is_boolean();
        } else if constexpr (std::is_integral_v<F>) {
            constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<F>::max());
            if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= max;
            if (!j.is_number_integer()) return false;
            const std::int64_t v = j.get<std::int64_t>();
            if (v < 0) return std::is_signed_v<F> && v >= static_cast<std::int64_t>(std::numeric_limits<F>::min());
            return static_cast<std::uint64_t>(v) <= max;
        } else if constexpr (std::is_floating_point_v<F>) {
            return j.is_number();
        } else if constexpr (std::is_same_v<F, std::string>) {
            return j.is_string();
        } else if constexpr (IsVector<F>::value) {
            if (!j.is_array()) return false;
            for (const auto& e : j)
                if (!Fits<typename F::value_type>(e)) return false;
            return true;
        } else if constexpr (IsStringMap<F>::value) {
            if (!j.is_object()) return false;
            for (const auto& e : j)
                if (!Fits<typename F::mapped_type>(e)) return false;
            return true;
        } else {
            return true;
        }
    }

    struct Reader {
        const nlohmann::json& json;
        bool ok = true;
        template <class F>
        void operator()(const char* key, F& field) {
            auto it = json.find(key);
            if (it == json.end() || it->is_null()) return;
            if (!Fits<F>(*it)) {
                ok = false;
                return;
            }
            try {
                field = it->template get<F>();
            } catch (const std::exception&) {
                ok = false;
            }
        }
    };
};

}  // namespace engine

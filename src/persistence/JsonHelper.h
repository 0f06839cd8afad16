#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hexmoor::persistence {

// Lists of records as JSON: the list travels inside a wrapper object {"HexData":[...]}, the form the
// game's list files have always had (a bare array was never written).
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> HexData;

        friend void to_json(nlohmann::ordered_json& j, const Wrapper& w) {
            j = nlohmann::ordered_json::object();
            j["HexData"] = nlohmann::ordered_json::array();
            for (const auto& item : w.HexData) j["HexData"].push_back(nlohmann::ordered_json(item));
        }
        // A wrapper without HexData holds no items.
        friend void from_json(const nlohmann::json& j, Wrapper& w) {
            w.HexData.clear();
            if (!j.is_object())
                throw nlohmann::json::type_error::create(302, "a list file must hold an object", &j);
            if (auto it = j.find("HexData"); it != j.end() && !it->is_null()) w.HexData = it->get<std::vector<T>>();
        }
    };

    // The HexData array of a wrapper text; throws nlohmann::json::exception when the text is not one.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        return nlohmann::json::parse(json).get<Wrapper<T>>().HexData;
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return ToJson(array, false);
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        nlohmann::ordered_json j = Wrapper<T>{array};
        return prettyPrint ? j.dump(4) : j.dump();
    }
};

}  // namespace hexmoor::persistence

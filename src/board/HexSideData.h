#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Asset.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

// One side kind (forest, river, road...), shared by every tile that shows it.
class HexSideData : public platform::Asset {
public:
    enum class SideType : int32_t {
        Forest = 0,
        River = 1,
        Field = 2,
        Road = 3,
        Bonus = 4,
        City = 5,
        Sawmill = 6,
        WaterMill = 7,
        Barn = 8,
        Lake = 9,
        Rails = 10,
        Nothing = 11,
    };
    static constexpr int kSideTypeCount = 12;

    SideType type = SideType::Forest;
    // Phrase key of the kind's display name, written on the side labels.
    std::string localization;
    // Points that one side of this kind is worth.
    int32_t scores = 1;
    // Colour of the side label (RGBA).
    platform::Vector4 textColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Name of the material painted on this side of the tile model; empty means none.
    std::string material;
    // Base colour of the land, for the material and for anything that draws the kind flat (RGBA).
    platform::Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};

    static constexpr std::string_view TypeName(SideType type) {
        switch (type) {
            case SideType::Forest: return "Forest";
            case SideType::River: return "River";
            case SideType::Field: return "Field";
            case SideType::Road: return "Road";
            case SideType::Bonus: return "Bonus";
            case SideType::City: return "City";
            case SideType::Sawmill: return "Sawmill";
            case SideType::WaterMill: return "WaterMill";
            case SideType::Barn: return "Barn";
            case SideType::Lake: return "Lake";
            case SideType::Rails: return "Rails";
            case SideType::Nothing: return "Nothing";
        }
        return "Unknown";
    }
    static constexpr std::optional<SideType> TypeFromName(std::string_view name) {
        for (int i = 0; i < kSideTypeCount; ++i)
            if (TypeName(static_cast<SideType>(i)) == name) return static_cast<SideType>(i);
        return std::nullopt;
    }
    static constexpr std::array<SideType, kSideTypeCount> AllTypes() {
        std::array<SideType, kSideTypeCount> all{};
        for (int i = 0; i < kSideTypeCount; ++i) all[i] = static_cast<SideType>(i);
        return all;
    }
};

}  // namespace hexmoor::board

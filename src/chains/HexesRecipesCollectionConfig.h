#pragma once
#include <vector>

#include "chains/HexesRecipeDataConfig.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"

namespace hexmoor::chains {

// The recipe book, in the designer's order (a later recipe for the same ordered pair wins).
class HexesRecipesCollectionConfig : public platform::Asset {
public:
    std::vector<platform::Ref<HexesRecipeDataConfig>> recipes;
};

}  // namespace hexmoor::chains

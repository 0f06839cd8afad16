/*
 * Wraps one overlay recipe as an asset, so recipes can be referenced individually.
 */
#pragma once
#include "chains/HexesRecipeData.h"
#include "platform/core/Asset.h"

namespace hexmoor::chains {

class HexesRecipeDataConfig : public platform::Asset {
public:
    HexesRecipeData recipe;
};

}  // namespace hexmoor::chains

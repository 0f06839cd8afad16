/*
 * Gives the three kinds of parameter value fixed numbers, 0 to 2.
 */
#pragma once

namespace hexmoor::services {

enum class ParameterValueType { String = 0, Long = 1, Double = 2 };

}  // namespace hexmoor::services

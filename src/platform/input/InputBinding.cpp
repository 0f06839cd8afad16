/*
 * Tests a binding's semicolon-separated group list for one whole, case-sensitive entry.
 */
#include "platform/input/InputBinding.h"

#include <string_view>

namespace hexmoor::platform {

bool InputBinding::InGroup(const std::string& group) const {
    if (group.empty()) return true;
    std::string_view rest = groups;
    while (!rest.empty()) {
        // With "A;B" and group "B", the first pass drops "A;" and the second matches.
        const size_t semi = rest.find(';');
        if (rest.substr(0, semi) == group) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

}  // namespace hexmoor::platform

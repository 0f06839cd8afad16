#pragma once
#include <string>

namespace hexmoor::platform {

// One binding of an action map as a definition stores it: which control drives which action, with
// what interactions, processors and control-scheme groups (";"-separated).
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;  // the action's name (or "Map/Action", or its id)
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Whether the binding belongs to a control-scheme group ("" matches every binding).
    bool InGroup(const std::string& group) const;
};

}  // namespace hexmoor::platform

#pragma once

namespace hexmoor::persistence {

// A scene component that contributes state to its scene's saved record.
class ISaveble {
public:
    virtual ~ISaveble() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

}  // namespace hexmoor::persistence

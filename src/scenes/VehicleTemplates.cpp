/*
 * Turns a chain type into a shared template whose builder function fills in a vehicle's root
 * object: first the Traffic component with its chain type and speed, then the model as a child.
 */
#include "scenes/VehicleTemplates.h"

#include <string>

#include "chains/Traffic.h"
#include "look/VehicleMeshFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hexmoor::scenes {

using SideType = board::HexSideData::SideType;

namespace {

// Models are a fifth of a tile long; on the board they read better a little larger.
constexpr float kModelScale = 2.2f;

std::shared_ptr<const platform::Template> Make(const std::string& kind, SideType type, float speed) {
    // Captured by value, since the template runs this long after Make has returned.
    return std::make_shared<const platform::Template>(kind, [kind, type, speed](platform::GameObject& root) {
        auto* traffic = root.AddComponent<chains::Traffic>();
        traffic->chainType = type;
        traffic->speed = speed;
        // Without a model the root still gets its Traffic component, with the model field left
        // unset. The scale goes on the child, so the root keeps its own.
        if (platform::GameObject* model = look::VehicleMeshFactory::Create(kind, root.transform())) {
            model->transform()->SetLocalScale(platform::Vector3(kModelScale));
            traffic->model = model;
        }
    });
}

}  // namespace

std::shared_ptr<const platform::Template> VehicleTemplates::For(SideType type) {
    // The first call makes all three, whichever type it asks for; later calls return the same
    // objects.
    static const auto boat = Make("Boat", SideType::River, 0.35f);
    static const auto car = Make("Car", SideType::Road, 0.6f);
    static const auto train = Make("Train", SideType::Rails, 0.8f);
    switch (type) {
        case SideType::River: return boat;
        case SideType::Road: return car;
        case SideType::Rails: return train;
        default: return nullptr;
    }
}

}  // namespace hexmoor::scenes

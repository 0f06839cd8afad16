/*
 * Turns a processor list such as "scale(factor=2);invert" into small value transforms and applies
 * them to input values. ParseList maps each name to a kind and stores its numbers in a_ and b_,
 * whose meaning depends on that kind. Apply switches on the kind and returns the changed copy; a
 * value of a kind the processor does not handle passes through unchanged.
 */
#include "platform/input/InputProcessor.h"

#include <algorithm>

#include "platform/input/NamedParameters.h"

namespace hexmoor::platform {

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text, std::string& error) {
    std::vector<InputProcessor> out;
    std::vector<NamedParameters> items;
    // Malformed text yields an empty list, even if earlier items parsed well.
    if (!NamedParameters::ParseList(text, items, error)) return out;
    for (const NamedParameters& item : items) {
        InputProcessor p;
        p.name_ = item.name;
        bool ok = true;
        if (item.name == "scale") {
            p.kind_ = Kind::Scale;
            // Number leaves its target alone when the key is absent, so the member initializers
            // double as parameter defaults: a bare "scale" multiplies by 1.
            ok = item.Number("factor", p.a_);
        } else if (item.name == "scaleVector2") {
            p.kind_ = Kind::ScaleVector2;
            ok = item.Number("x", p.a_) && item.Number("y", p.b_);
        } else if (item.name == "invert") {
            p.kind_ = Kind::Invert;
        } else if (item.name == "invertVector2") {
            p.kind_ = Kind::InvertVector2;
            ok = item.Number("invertX", p.a_) && item.Number("invertY", p.b_);
        } else if (item.name == "clamp") {
            p.kind_ = Kind::Clamp;
            // With the initial 1, a bare "clamp" would run from 1 to 1; starting at 0 makes its
            // default range 0 to 1.
            p.a_ = 0.0f;
            ok = item.Number("min", p.a_) && item.Number("max", p.b_);
        } else if (item.name == "normalizeVector2") {
            p.kind_ = Kind::NormalizeVector2;
        } else {
            error += (error.empty() ? "" : "; ") + std::string("unknown processor '") + item.name + "' ignored";
            continue;
        }
        if (!ok) {
            error += (error.empty() ? "" : "; ") + std::string("bad parameter of processor '") + item.name + "' ignored";
            continue;
        }
        out.push_back(p);
    }
    return out;
}

InputValue InputProcessor::Apply(InputValue v) const {
    const bool vec = v.kind == ControlKind::Vector2;
    switch (kind_) {
        case Kind::Scale:
            if (vec) v.vector *= a_;
            else if (v.isScalar()) v.scalar *= a_;
            break;
        case Kind::ScaleVector2:
            if (vec) v.vector *= glm::vec2(a_, b_);
            break;
        case Kind::Invert:
            if (vec) v.vector = -v.vector;
            else if (v.isScalar()) v.scalar = -v.scalar;
            break;
        case Kind::InvertVector2:
            // An absent flag stays at 1 and means inverted: "invertVector2(invertX=false)" gives
            // a_ = 0 and b_ = 1, so (3, 4) becomes (3, -4).
            if (vec) v.vector *= glm::vec2(a_ != 0.0f ? -1.0f : 1.0f, b_ != 0.0f ? -1.0f : 1.0f);
            break;
        case Kind::Clamp:
            if (v.isScalar()) v.scalar = std::clamp(v.scalar, static_cast<double>(a_), static_cast<double>(b_));
            break;
        case Kind::NormalizeVector2:
            // A zero vector has no direction and normalizing it would divide by zero, so it is
            // left as it is.
            if (vec && glm::length(v.vector) > 0.0f) v.vector = glm::normalize(v.vector);
            break;
    }
    return v;
}

}  // namespace hexmoor::platform

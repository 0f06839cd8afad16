/*
 * Turns a mode's text into the enum and back, and replaces Auto with a real mode chosen from the
 * driver's renderer string. Parse compares against Name, so the spellings exist in one switch and
 * the two directions agree.
 */
#include "platform/render/AntiAliasing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hexmoor::platform {

std::optional<AntiAliasing> AntiAliasingMode::Parse(std::string_view name) {
    // A mode added to the enum must join this list too, or its name is rejected.
    for (AntiAliasing m : {AntiAliasing::Auto, AntiAliasing::Multisample, AntiAliasing::PostProcess, AntiAliasing::Off})
        if (name == Name(m)) return m;
    return std::nullopt;
}

const char* AntiAliasingMode::Name(AntiAliasing mode) {
    switch (mode) {
        case AntiAliasing::Auto: return "auto";
        case AntiAliasing::Multisample: return "msaa";
        case AntiAliasing::PostProcess: return "fxaa";
        case AntiAliasing::Off: return "off";
    }
    return "auto";
}

bool AntiAliasingMode::IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // tolower is undefined for negative values, so bytes above 127 go in as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

AntiAliasing AntiAliasingMode::Resolve(AntiAliasing mode, std::string_view glRenderer) {
    if (mode != AntiAliasing::Auto) return mode;
    return IsSoftwareRenderer(glRenderer) ? AntiAliasing::PostProcess : AntiAliasing::Multisample;
}

}  // namespace hexmoor::platform

/*
 * Turns the program's arguments into the fields of a CommandLine, or into one error message. Parse
 * walks the list once, taking a value from the next argument where an option needs one, and checks
 * forbidden combinations after the loop. It stops at the first problem and returns false with the
 * error set. Fields are written as the walk goes on, so after a failure the output may be partly
 * filled and should not be used.
 */
#include "launch/CommandLine.h"

#include <charconv>

namespace hexmoor::launch {

namespace {
// Accepts a string only if the whole of it is a number that fits T. "12px" stops at the p and
// fails, as do "+5", " 5" and a value too large for T.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

std::string CommandLine::Usage() {
    // Parse does not read this text, so a new or changed option has to be edited in both places.
    return "Usage: hexmoor [options]\n"
           "Hexmoor: build a landscape from hexagonal tiles.\n"
           "\n"
           "  --headless          run without a window or sound\n"
           "  --script FILE       play a scenario of input and checks (FILE '-' reads standard input);\n"
           "                      exit 0 when every check held, 1 when one failed, 2 for a bad script\n"
           "  --autoplay N        let a bot lay N tiles in free play and report its figures\n"
           "  --seed N            fix every random draw\n"
           "  --data-dir DIR      keep preferences and saves in DIR\n"
           "                      (default $HEXMOOR_DATA_DIR, else $XDG_DATA_HOME/hexmoor)\n"
           "  --size WxH          size of the window or of the headless screen (default 1280x720)\n"
           "  --no-analytics      record no analytics events (they go to analytics/ in the data directory)\n"
           "  --notch PIXELS      simulate a screen notch of that height at the top of the view\n"
           "  --antialiasing MODE how the window smooths edges: auto (by the driver), msaa, fxaa or off\n"
           "                      (default $HEXMOOR_ANTIALIASING, else auto)\n"
           "  --smoke-test        open the window, play the menu and a free game for a moment, check the pictures\n"
           "  --quit-at-menu      open the window and quit at the first frame the main menu takes input\n"
           "                      (times the start: it prints how long that took; a start that resumes\n"
           "                      a game in play never shows the menu, and exits 1 saying so)\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Keys in the window: W A S D pan, Q E height, wheel zoom, left-drag turn, F11 full screen,\n"
           "F12 screenshot into the data directory.\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Advances the caller's index past the value, so the loop does not read it as an option. The
    // next argument is taken as it stands: in "--script --headless" the second word becomes the
    // file name.
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help and version only set a flag and the walk goes on, so a bad option after them still
        // makes Parse fail.
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--smoke-test") out.smokeTest = true;
        else if (a == "--quit-at-menu") out.quitAtMenu = true;
        else if (a == "--no-analytics") out.analytics = false;
        else if (a == "--notch") {
            const std::string* v = value(i, a);
            if (!v) return false;
            // Both ends are allowed: 0 and 1000 pass, -1 and 1001 are refused.
            if (!ParseNumber(*v, out.notch) || out.notch < 0 || out.notch > 1000) {
                error = "--notch needs a height in pixels from 0 to 1000, not '" + *v + "'";
                return false;
            }
        }
        else if (a == "--seed") {
            const std::string* v = value(i, a);
            uint64_t seed = 0;
            if (!v) return false;
            // Parsed as an unsigned 64-bit number, for which from_chars takes no minus sign, so
            // "-1" is refused and does not wrap to a huge seed.
            if (!ParseNumber(*v, seed)) {
                error = "--seed needs a non-negative whole number, not '" + *v + "'";
                return false;
            }
            out.seed = seed;
        } else if (a == "--antialiasing") {
            const std::string* v = value(i, a);
            if (!v) return false;
            out.antiAliasing = platform::AntiAliasingMode::Parse(*v);
            // The result is stored first and then tested; an unknown mode leaves it empty, which
            // is the failure signal.
            if (!out.antiAliasing) {
                error = "--antialiasing needs auto, msaa, fxaa or off, not '" + *v + "'";
                return false;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value(i, a);
            if (!v) return false;
            if (v->empty()) {
                error = "--data-dir needs a directory";
                return false;
            }
            out.dataDir = *v;
        } else if (a == "--size") {
            const std::string* v = value(i, a);
            if (!v) return false;
            auto x = v->find('x');
            int w = 0, h = 0;
            // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2" and fails. The npos test must come first, since the substr calls rely on a
            // found separator.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT between 64x64 and 16384x16384, not '" + *v + "'";
                return false;
            }
            // Written only after both numbers have passed, so a refused size leaves the earlier
            // width and height in place.
            out.width = w;
            out.height = h;
        } else if (a == "--script") {
            const std::string* v = value(i, a);
            if (!v) return false;
            // Stored without a check, so "-" for standard input passes through like a file name.
            out.script = *v;
        } else if (a == "--autoplay") {
            const std::string* v = value(i, a);
            int n = 0;
            if (!v) return false;
            // Zero is accepted here; only negative or malformed counts are refused.
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--autoplay needs a non-negative whole number, not '" + *v + "'";
                return false;
            }
            out.autoplay = n;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop, so the order in which the two options were given does not matter.
    if (out.script && out.autoplay) {
        error = "--script and --autoplay cannot be used together";
        return false;
    }
    if (out.quitAtMenu && (out.headless || out.script || out.autoplay || out.smokeTest)) {
        error = "--quit-at-menu runs the window alone: not with --headless, --script, --autoplay or --smoke-test";
        return false;
    }
    // The error string is not cleared on success, so callers should read it only after a false
    // result.
    return true;
}

}  // namespace hexmoor::launch

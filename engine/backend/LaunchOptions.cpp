/*
 * Turns the argument list into a LaunchOptions in one pass, then checks the flags against each
 * other. Each argument is first split at '=' if it is joined to its value; two small lambdas then
 * fetch the value or refuse one, and the chain of flag names stores the result. The first problem
 * found ends the parse with a message in `error`. Conflicts are judged after the loop, so the
 * order of the flags does not matter.
 */
#include "engine/backend/LaunchOptions.h"

#include <charconv>
#include <string_view>

#include "engine/io/Paths.h"

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars would take a minus sign for a signed type; both signs are refused here for every
  // type.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used: "12x" stops at 'x' and fails. A number too large for T fails
  // through `ec`.
  return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* LaunchOptions::Usage() {
  return "usage: game [--headless | --offscreen] [--renderer auto|gl|software] [--frames N] [--seed N]\n"
         "            [--screenshot FILE.png] [--data-dir DIR] [--scene NAME] [-buildMode NAME] [--lang CODE]\n"
         "            [--press-play] [--accept-terms] [--help]\n";
}

bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
  // Starts from the defaults, so nothing from an earlier parse survives. After a failure `out` may
  // be partly filled.
  out = LaunchOptions{};
  bool headless = false, offscreen = false, renderer = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i], value;
    bool joined = false;
    // Splits at the first '=' only: "--screenshot=a=b.png" gives the value "a=b.png". An argument
    // without a leading dash stays whole and ends up as an unknown option.
    if (auto eq = flag.find('='); eq != std::string::npos && flag.rfind("-", 0) == 0) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      joined = true;
    }
    auto takesValue = [&](const char* what) -> bool {
      // A joined value counts even when empty, as in "--frames="; the flag's own check then has to
      // refuse it.
      if (joined) return true;
      if (i + 1 >= args.size()) {
        error = flag + " needs " + what;
        return false;
      }
      // Steps the loop's own index, so the value is not read again as a flag. It is taken as it
      // stands, even with a leading dash.
      value = args[++i];
      return true;
    };
    auto noValue = [&]() -> bool {
      if (!joined) return true;
      error = flag + " takes no value";
      return false;
    };

    if (flag == "--headless") {
      if (!noValue()) return false;
      headless = true;
    } else if (flag == "--offscreen") {
      if (!noValue()) return false;
      offscreen = true;
    } else if (flag == "--press-play") {
      if (!noValue()) return false;
      out.pressPlay = true;
    } else if (flag == "--accept-terms") {
      if (!noValue()) return false;
      out.acceptTerms = true;
    } else if (flag == "--help" || flag == "-h") {
      if (!noValue()) return false;
      // Parsing goes on after this flag, so a bad flag later on still makes Parse fail.
      out.help = true;
    } else if (flag == "--renderer") {
      if (!takesValue("auto, gl or software")) return false;
      if (value == "auto") out.renderer = RendererChoice::Auto;
      else if (value == "gl") out.renderer = RendererChoice::Gl;
      else if (value == "software") out.renderer = RendererChoice::Software;
      else {
        error = "--renderer: '" + value + "' is not auto, gl or software";
        return false;
      }
      // Remembers that the flag was given, which out.renderer cannot tell: "auto" is also its
      // default. So "--headless --renderer auto" is refused below.
      renderer = true;
    } else if (flag == "--frames") {
      if (!takesValue("a frame count")) return false;
      int n = 0;
      // Zero parses as a number, hence the second test. The default of -1 (until quit) cannot be
      // asked for by value.
      if (!ParseNumber(value, n) || n < 1) {
        error = "--frames: '" + value + "' is not a whole number of frames of at least 1";
        return false;
      }
      out.frames = n;
    } else if (flag == "--seed") {
      if (!takesValue("a number")) return false;
      uint64_t n = 0;
      if (!ParseNumber(value, n)) {
        error = "--seed: '" + value + "' is not a whole number from 0 to 18446744073709551615";
        return false;
      }
      // Stored in an optional, so a seed of 0 differs from no seed.
      out.seed = n;
    } else if (flag == "--screenshot") {
      if (!takesValue("a file name")) return false;
      if (value.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshot = value;
    } else if (flag == "--data-dir") {
      if (!takesValue("a folder")) return false;
      if (value.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      out.dataDir = value;
    } else if (flag == "--scene") {
      if (!takesValue("a scene name")) return false;
      if (!IsSafeRelativePath(value)) {
        error = "--scene: '" + value + "' is not a scene name";
        return false;
      }
      out.scene = value;
    } else if (flag == "-buildMode") {
      if (!takesValue("a build mode name")) return false;
      if (value.empty()) {
        error = "-buildMode needs a name";
        return false;
      }
      out.buildMode = value;
    } else if (flag == "--lang") {
      if (!takesValue("a language code")) return false;
      if (value.empty()) {
        error = "--lang needs a language code";
        return false;
      }
      out.lang = value;
    } else {
      // Quotes the argument as typed, including any "=value" that was split off `flag`.
      error = "unknown option '" + args[i] + "'";
      return false;
    }
  }
  if (headless && offscreen) {
    error = "--headless and --offscreen exclude each other";
    return false;
  }
  out.backend = headless ? BackendKind::Headless : offscreen ? BackendKind::Offscreen : BackendKind::Window;
  if (renderer && out.backend != BackendKind::Window) {
    error = std::string("--renderer chooses the window's renderer: --") + BackendName(out.backend) +
            " draws in software (or not at all) anyway";
    return false;
  }
  // An empty name was refused above, so empty here means the flag was not given.
  if (!out.screenshot.empty() && out.backend == BackendKind::Headless) {
    error = "--screenshot needs something drawn: use --offscreen (a headless run draws nothing)";
    return false;
  }
  return true;
}

}  // namespace engine

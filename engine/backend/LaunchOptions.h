// The game binary's own flags, parsed from its command line.
//
//   --headless | --offscreen   backend (default: a window)
//   --renderer auto|gl|software  the window's renderer (default auto: software when GL is)
//   --frames N                 stop after N frames (N >= 1)
//   --seed N                   seed of the shared random source (0 .. 2^64-1)
//   --screenshot FILE          save the last frame as a PNG (needs --offscreen or a window)
//   --data-dir DIR             the persistent data folder
//   --scene NAME               first scene (default "Launcher": the game's start-up)
//   -buildMode NAME            kept for the game (CommandLine::Value("-buildMode"))
//   --lang CODE                kept for the game: the language of this run
//   --press-play               kept for the game: the launcher presses play once it is ready
//   --accept-terms             kept for the game: the terms dialog is answered with accept
//   --help
// Values follow their flag ("--frames 10") or are joined to it ("--frames=10").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

struct LaunchOptions {
  BackendKind backend = BackendKind::Window;
  RendererChoice renderer = RendererChoice::Auto;
  int frames = -1;  // until quit
  std::optional<uint64_t> seed;
  std::string screenshot;
  std::string dataDir;
  std::string scene = "Launcher";
  std::string buildMode;
  std::string lang;
  bool pressPlay = false;
  bool acceptTerms = false;
  bool help = false;

  // Parses the arguments after the program name. On a bad flag or value returns false and
  // sets `error` to a one-line message naming it.
  static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
  static const char* Usage();
};

}  // namespace engine

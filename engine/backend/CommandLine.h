// The game's command line as it was given, kept for any code that asks later ("-buildMode").
//
//   if (auto mode = engine::CommandLine::Value("-buildMode")) UseBuildMode(*mode);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
 public:
  // The arguments after the program name.
  static void Set(std::vector<std::string> args);
  static const std::vector<std::string>& Args();
  // Whether `flag` appears (exactly, or as "flag=value").
  static bool Has(std::string_view flag);
  // The value of the last "flag value" or "flag=value"; nullopt when absent or the flag ends
  // the line.
  static std::optional<std::string> Value(std::string_view flag);
};

}  // namespace engine

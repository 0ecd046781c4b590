/*
 * Stores the arguments in one process-wide list and searches it afresh on each query.
 */
#include "engine/backend/CommandLine.h"

namespace engine {

namespace {
std::vector<std::string>& A() {
  // Created on first use, so a query before Set finds an empty list.
  static std::vector<std::string> args;
  return args;
}
bool IsWithValue(std::string_view arg, std::string_view flag) {
  // The '=' must follow directly: "-build" does not match "-buildMode=x". The size check keeps the
  // index in range.
  return arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=';
}
}  // namespace

void CommandLine::Set(std::vector<std::string> args) { A() = std::move(args); }
const std::vector<std::string>& CommandLine::Args() { return A(); }

bool CommandLine::Has(std::string_view flag) {
  for (auto& a : A())
    if (a == flag || IsWithValue(a, flag)) return true;
  return false;
}

std::optional<std::string> CommandLine::Value(std::string_view flag) {
  std::optional<std::string> out;
  const auto& args = A();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == flag) {
      // Takes the next argument even if it looks like a flag; later matches overwrite earlier
      // ones.
      if (i + 1 < args.size()) out = args[i + 1];
    } else if (IsWithValue(args[i], flag)) {
      out = args[i].substr(flag.size() + 1);
    }
  }
  return out;
}

}  // namespace engine

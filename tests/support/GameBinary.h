// Runs the built game binary (beside the test binary) and collects its exit status and output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace game_binary {

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline std::filesystem::path Path() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "game"; }

// Single-quotes a word for the shell.
inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// `envPrefix` goes before the command as it is (e.g. "HOME=/tmp/x ").
inline Result RunGame(const std::vector<std::string>& args, const std::string& envPrefix = "") {
  std::string cmd = envPrefix + Quote(Path().string());
  for (auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A test of the built game with a data folder of its own (named after the test suite), empty at
// the start and removed at the end.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(Path())) << "build the game target first";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

}  // namespace game_binary

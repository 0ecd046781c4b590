/*
 * Tests the path check, the atomic file writer, the small file helpers and the lookup of the data
 * and content folders. File tests work in their own temporary folder and often list it afterwards,
 * since a leftover temporary file would show up there. The folder settings and environment
 * variables belong to the whole process, so the last test clears or restores them as it goes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

using engine::Paths;

// Segments are judged whole, so "..data" passes while ".." fails even where the path would stay
// inside, as in "a/..". Spaces, backslashes, colons and non-ASCII bytes are refused too.
TEST(Paths, IsSafeRelativePath) {
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"level.xml", true},
      {"Levels/Main/Lvl_0001.xml", true},
      {"a-b_c.d/e", true},
      {"..data", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"a/../../b", false},
      {"a/..", false},
      {"./a", false},
      {"a//b", false},
      {"a/", false},
      {"a\\b", false},
      {"C:/x", false},
      {"a b", false},
      {"a\nb", false},
      {"caf\xc3\xa9", false},
      {"~/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsSafeRelativePath(c.path), c.safe) << '"' << c.path << '"';
  // Needs the explicit length: as a C string it would end at the NUL and be checked as the
  // harmless "a".
  EXPECT_FALSE(engine::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST(Paths, WriteFileAtomicCreatesFoldersAndReplacesWholeFiles) {
  TempDir dir;
  std::string path = dir / "a/b/save.json";
  ASSERT_TRUE(Paths::WriteFileAtomic(path, "first"));
  // A file with an embedded NUL must come back with all 7 bytes, so neither side may treat the
  // text as a C string.
  ASSERT_TRUE(Paths::WriteFileAtomic(path, std::string("sec\0ond", 7)));
  EXPECT_EQ(Paths::ReadTextFile(path), std::string("sec\0ond", 7));
  EXPECT_EQ(Paths::ListFolder(dir / "a/b"), std::vector<std::string>{"save.json"}) << "no temporary left behind";
}

TEST(Paths, WriteFileAtomicFailsCleanlyAndKeepsTheOldFile) {
  TempDir dir;
  std::string blocker = dir / "file";
  ASSERT_TRUE(Paths::WriteFileAtomic(blocker, "old"));
  engine::LogCapture log(false);
  EXPECT_FALSE(Paths::WriteFileAtomic(blocker + "/child.txt", "x")) << "a file stands where the folder should be";
  EXPECT_FALSE(log.Lines().empty());
  // A folder where the file should be: the rename fails and nothing is left over.
  ASSERT_TRUE(Paths::CreateFolders(dir / "taken"));
  EXPECT_FALSE(Paths::WriteFileAtomic(dir / "taken", "x"));
  // Both failed writes must leave the folder as it was, with no temporary file beside the two
  // entries.
  EXPECT_EQ(Paths::ListFolder(dir.Path()), (std::vector<std::string>{"file", "taken"}));
  EXPECT_EQ(Paths::ReadTextFile(blocker), "old");
}

// A process killed at any moment of a write leaves the old file or the new one, never a mix.
TEST(Paths, WriteFileAtomicSurvivesAKillAtAnyMoment) {
  TempDir dir;
  std::string path = dir / "big.bin";
  // 4 MiB makes a single write last long enough for a kill to land in the middle of it.
  const std::string oldBytes(4 << 20, 'o');
  const std::string newBytes(4 << 20, 'n');
  // The delays spread the kill from before the first write to well into repeated ones.
  for (int delayMicros : {0, 200, 1000, 3000, 10000, 30000}) {
    ASSERT_TRUE(Paths::WriteFileAtomic(path, oldBytes));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      while (true) Paths::WriteFileAtomic(path, newBytes);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto bytes = Paths::ReadTextFile(path);
    ASSERT_TRUE(bytes.has_value());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print megabytes on failure.
    EXPECT_TRUE(*bytes == oldBytes || *bytes == newBytes) << "torn file after " << delayMicros << " us";
  }
}

TEST(Paths, FileHelpers) {
  TempDir dir;
  EXPECT_FALSE(Paths::ReadTextFile(dir / "missing").has_value());
  EXPECT_FALSE(Paths::FileExists(dir / "missing"));
  // Deleting a missing file counts as success, as the wanted state is already there.
  EXPECT_TRUE(Paths::DeleteFile(dir / "missing"));
  ASSERT_TRUE(Paths::CreateFolders(dir / "x/y"));
  ASSERT_TRUE(Paths::WriteFileAtomic(dir / "b.txt", ""));
  ASSERT_TRUE(Paths::WriteFileAtomic(dir / "a.txt", "1"));
  // The names come back sorted, not in order of creation: b.txt was written before a.txt. Folders
  // are listed too, though FileExists says no to them.
  EXPECT_EQ(Paths::ListFolder(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt", "x"}));
  EXPECT_TRUE(Paths::FileExists(dir / "b.txt"));
  EXPECT_FALSE(Paths::FileExists(dir / "x"));
  EXPECT_TRUE(Paths::FolderExists(dir / "x/y"));
  // An empty file gives an optional holding "", unlike the missing file above, which gives none.
  EXPECT_EQ(Paths::ReadTextFile(dir / "b.txt"), "");
  EXPECT_TRUE(Paths::DeleteFile(dir / "a.txt"));
  EXPECT_FALSE(Paths::FileExists(dir / "a.txt"));
  EXPECT_TRUE(Paths::ListFolder(dir / "nothing").empty());
  EXPECT_EQ(Paths::Join("a/", "b"), "a/b");
  EXPECT_EQ(Paths::Join("a", "b"), "a/b");
}

TEST(Paths, FoldersFollowTheirSettings) {
  TempDir dir;
  Paths::SetPersistentDataPath(dir / "data");
  EXPECT_EQ(Paths::PersistentDataPath(), dir / "data");
  EXPECT_TRUE(Paths::FolderExists(dir / "data"));

  Paths::SetPersistentDataPath("");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards oldXdg serves only to
  // tell unset from set.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/match3");
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  // The lookup order is an explicit path, then the environment variable, then the source tree, so
  // the explicit one is cleared first to let the others show.
  Paths::SetContentPath("");
  setenv("MATCH3_CONTENT_DIR", dir.Path().c_str(), 1);
  EXPECT_EQ(Paths::ContentPath(), dir.Path());
  unsetenv("MATCH3_CONTENT_DIR");
  EXPECT_EQ(Paths::ContentPath(), std::string(MATCH3_SOURCE_DIR) + "/content");
  Paths::SetContentPath(dir / "c");
  EXPECT_EQ(Paths::ContentPath(), dir / "c");
  EXPECT_EQ(Paths::AppDataPath(), dir / "c");
  EXPECT_EQ(Paths::StreamingAssetsPath(), dir / "c/StreamingAssets");
  Paths::SetContentPath("");
}

}  // namespace

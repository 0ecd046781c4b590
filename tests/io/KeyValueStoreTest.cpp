/*
 * Exercises KeyValueStore on real SQLite files: typed access, nested transactions, the change
 * mark, survival of a killed writer, and opening a busy or unreadable file. The fixture opens a
 * store in a temporary folder before the test body runs. To see what was committed, and not just
 * what one connection sees, tests go to the same path through a second store, a raw sqlite3 handle
 * or a forked child. Where the file is to be damaged, locked or written by a child, the fixture's
 * store is closed first and opened again later. The last test works on the shared default store
 * instead and has to undo its settings.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

using engine::KeyValueStore;

// Members are destroyed in reverse order, so the store goes before the folder that holds its file;
// keep dir declared first.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body. Nothing in the fixture creates the prefs folder, so
  // Open has to manage with a missing parent.
  void SetUp() override { ASSERT_TRUE(store.Open(Path())); }
  std::string Path() const { return dir / "prefs/prefs.sqlite"; }
  TempDir dir;
  KeyValueStore store;
};

TEST_F(KeyValueStoreTest, StoresEachTypeAndGivesDefaultsOtherwise) {
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("missing", "d"), "d");
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.FindString("missing"), std::nullopt);

  EXPECT_TRUE(store.SetInt("coins", -42));
  EXPECT_TRUE(store.SetFloat("volume", 0.25f));
  // The explicit length carries the bytes past the NUL: seven of JSON, the NUL itself and "tai"
  // make 11. A value handled as a C string would come back with only seven.
  EXPECT_TRUE(store.SetString("json", std::string("{\"a\":1}\0tail", 11)));
  EXPECT_EQ(store.GetInt("coins"), -42);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("json"), std::string("{\"a\":1}\0tail", 11));

  // A value read with another type's getter gives the default, as the key holds another kind.
  EXPECT_EQ(store.GetInt("volume", 3), 3);
  EXPECT_EQ(store.GetString("coins", "x"), "x");
  EXPECT_EQ(store.GetFloat("json", 2.0f), 2.0f);
  EXPECT_EQ(store.FindString("json"), std::string("{\"a\":1}\0tail", 11));
  EXPECT_EQ(store.FindString("coins"), std::nullopt);
  // An empty string is a stored value: FindString must return an optional that holds "", not
  // nullopt as for a missing key.
  EXPECT_TRUE(store.SetString("empty", ""));
  EXPECT_EQ(store.FindString("empty"), std::string());

  // Setting a key again replaces its value and its type.
  EXPECT_TRUE(store.SetString("coins", "many"));
  EXPECT_EQ(store.GetString("coins"), "many");
  EXPECT_EQ(store.GetInt("coins", -1), -1);
}

TEST_F(KeyValueStoreTest, KeysAreDataNotSql) {
  // Pasted into a statement, this key would close the quoted text and start a DELETE. The "keep"
  // entry is the witness: it must still be there after the key was written, read and deleted.
  const std::string evil = "x'); DELETE FROM prefs; --";
  ASSERT_TRUE(store.SetInt("keep", 1));
  ASSERT_TRUE(store.SetString(evil, "v"));
  EXPECT_EQ(store.GetString(evil), "v");
  EXPECT_TRUE(store.DeleteKey(evil));
  EXPECT_FALSE(store.HasKey(evil));
  EXPECT_EQ(store.GetInt("keep"), 1);
  EXPECT_TRUE(store.SetString("", "empty key"));
  EXPECT_EQ(store.GetString(""), "empty key");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_TRUE(store.DeleteKey("a"));
  // Deleting a key that was never set still succeeds, so the result does not tell whether an entry
  // was removed.
  EXPECT_TRUE(store.DeleteKey("never"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
  store.SetInt("level", 12);
  store.SetString("name", "Ann");
  store.Save();
  store.Close();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.GetInt("level", -1), -1) << "a closed store reads defaults";
  {
    engine::LogCapture log(false);
    // A write to a closed store is refused with a log line, not queued: the key must still be
    // missing when the file is opened again below.
    EXPECT_FALSE(store.SetInt("lost", 1));
    EXPECT_TRUE(log.Contains("not open"));
  }
  // A second store has no memory of the first one, so what it returns must come from the file.
  KeyValueStore other;
  ASSERT_TRUE(other.Open(Path()));
  EXPECT_EQ(other.GetInt("level"), 12);
  EXPECT_EQ(other.GetString("name"), "Ann");
  EXPECT_FALSE(other.HasKey("lost"));
}

// A commit is on disk once it returns: a child killed right after loses nothing, and the
// two writes of one transaction are never torn apart.
TEST_F(KeyValueStoreTest, AWriteThatReturnedSurvivesSigkill) {
  // An SQLite connection must not be carried across a fork, so it is closed first and the child
  // opens its own.
  store.Close();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    KeyValueStore s;
    bool ok = s.Open(Path());
    for (int i = 0; ok && i < 200; ++i) {
      // Both writes share one transaction, and the letter is derived from the counter, so a torn
      // pair can be recognised: counter 27 belongs to a blob of 'b', as 27 % 26 is 1.
      KeyValueStore::Transaction tx(s);
      ok = s.SetInt("counter", i) && s.SetString("blob", std::string(10000, static_cast<char>('a' + i % 26))) &&
           tx.Commit();
      // The byte is sent only after Commit has returned, so a 'y' seen by the parent stands for a
      // finished commit.
      char c = ok ? 'y' : 'n';
      if (write(pipeFds[1], &c, 1) != 1) break;
    }
    // Wait to be killed; never reach the normal exit path.
    while (true) pause();
  }
  // With this copy of the write end closed, read returns 0 if the child dies early; left open, the
  // parent would wait forever.
  close(pipeFds[1]);
  int acknowledged = -1;
  char c;
  // Stops after 50 of up to 200 rounds, so that the kill can land while the child is still
  // writing.
  for (int i = 0; i < 50 && read(pipeFds[0], &c, 1) == 1; ++i) {
    ASSERT_EQ(c, 'y');
    acknowledged = i;
  }
  kill(child, SIGKILL);
  // Waits until the child is really gone, and its file locks with it, before the store is opened
  // again.
  waitpid(child, nullptr, 0);
  close(pipeFds[0]);

  ASSERT_TRUE(store.Open(Path()));
  int counter = store.GetInt("counter", -1);
  // The child goes on committing after the last byte read here, so the counter may be ahead: with
  // 49 acknowledged, 53 is fine and needs a blob of 'b'. A smaller counter would mean a lost
  // commit.
  EXPECT_GE(counter, acknowledged);
  EXPECT_EQ(store.GetString("blob"), std::string(10000, static_cast<char>('a' + counter % 26)))
      << "the string written with that counter, whole";
}

TEST_F(KeyValueStoreTest, TransactionCommitsAllOrNothing) {
  store.SetInt("version", 1);
  EXPECT_FALSE(store.InTransaction());
  {
    // The destructor rolls back unless Commit ran, so leaving the block early, by a return or an
    // exception, undoes both writes.
    KeyValueStore::Transaction tx(store);
    EXPECT_TRUE(store.InTransaction());
    store.SetString("profile", "new");
    store.SetInt("version", 2);
  }  // no commit: rolled back
  EXPECT_FALSE(store.InTransaction());
  EXPECT_FALSE(store.HasKey("profile"));
  EXPECT_EQ(store.GetInt("version"), 1);
  {
    KeyValueStore::Transaction tx(store);
    store.SetString("profile", "new");
    {
      // A transaction opened inside another becomes a savepoint: its rollback removes "inner" but
      // keeps the outer "profile" write and leaves the outer transaction open.
      KeyValueStore::Transaction inner(store);
      store.SetInt("inner", 1);
    }  // the inner one alone is undone
    EXPECT_TRUE(store.InTransaction());
    store.SetInt("version", 2);
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(store.InTransaction());
    EXPECT_FALSE(tx.Commit()) << "a second commit does nothing";
  }
  {
    // Another thread waits for this thread's transaction to end, then finds none open.
    std::thread other;
    {
      KeyValueStore::Transaction tx(store, KeyValueStore::Transaction::Start::Immediate);
      other = std::thread([&] { EXPECT_FALSE(store.InTransaction()); });
      EXPECT_TRUE(store.InTransaction());
      EXPECT_TRUE(tx.Commit());
    }
    // The join has to come after the transaction has ended. The other thread is blocked inside
    // InTransaction until then, so joining before Commit would hang both.
    other.join();
  }
  KeyValueStore other;
  ASSERT_TRUE(other.Open(Path()));
  EXPECT_EQ(other.GetString("profile"), "new");
  EXPECT_EQ(other.GetInt("version"), 2);
  EXPECT_FALSE(other.HasKey("inner"));
}

// An Immediate transaction holds the write lock from its start: another writer waits (here:
// is refused at once) even before it has written anything; nested ones inside are savepoints.
TEST_F(KeyValueStoreTest, AnImmediateTransactionHoldsTheStoreFromItsStart) {
  // A raw connection has no busy timeout by default, so a locked database answers at once instead
  // of making the test wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  auto otherWrites = [&] {
    // Without a column list the values must match the table's columns in number and order, so a
    // change of the prefs layout has to be repeated here.
    const int rc = sqlite3_exec(other, "INSERT OR REPLACE INTO prefs VALUES('other', 0, 1)", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
  };
  store.SetInt("version", 1);
  {
    KeyValueStore::Transaction tx(store, KeyValueStore::Transaction::Start::Immediate);
    ASSERT_TRUE(tx.Active());
    EXPECT_EQ(store.GetInt("version"), 1);
    EXPECT_FALSE(otherWrites()) << "the lock is taken before the first write";
    {
      // SQLite cannot nest BEGIN, so Immediate has no lock left to take here and this is a
      // savepoint like the other inner ones.
      KeyValueStore::Transaction inner(store, KeyValueStore::Transaction::Start::Immediate);
      store.SetInt("version", 2);
      EXPECT_TRUE(inner.Commit()) << "a savepoint: nothing durable yet";
    }
    {
      KeyValueStore::Transaction undone(store);
      store.SetInt("undone", 1);
    }
  }  // no commit: everything inside is rolled back
  // The inner commit of 2 went down with the outer rollback; an inner Commit only hands its writes
  // to the enclosing transaction.
  EXPECT_EQ(store.GetInt("version"), 1);
  EXPECT_TRUE(otherWrites());
  {
    KeyValueStore::Transaction tx(store, KeyValueStore::Transaction::Start::Immediate);
    {
      KeyValueStore::Transaction inner(store);
      store.SetInt("version", 3);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(tx.Commit());
    // After Commit the object is spent: it is no longer active, and a further Commit returns false
    // without touching the store.
    EXPECT_FALSE(tx.Active());
    EXPECT_FALSE(tx.Commit());
  }
  KeyValueStore reader;
  ASSERT_TRUE(reader.Open(Path()));
  EXPECT_EQ(reader.GetInt("version"), 3);
  EXPECT_FALSE(reader.HasKey("undone"));
  EXPECT_EQ(reader.GetInt("other"), 1);
  sqlite3_close(other);
}

// The change mark stays while only reads and empty transactions happen, and moves with
// every way a value can change: a write of this store (committed or rolled back), a commit of
// another connection, the store closed or opened again.
TEST_F(KeyValueStoreTest, TheChangeMarkMovesWithEveryChangeAndOnlyThen) {
  ASSERT_TRUE(store.SetString("profile", "a"));
  // The mark is an optional that is empty for a closed store, so it is first checked to hold
  // something; two empty marks would compare equal and prove nothing.
  const auto quiet = store.Mark();
  ASSERT_TRUE(quiet);
  store.GetString("profile");
  store.HasKey("missing");
  {
    KeyValueStore::Transaction tx(store, KeyValueStore::Transaction::Start::Immediate);
    EXPECT_EQ(store.Mark(), quiet) << "inside a transaction that wrote nothing";
    EXPECT_TRUE(tx.Commit());
  }
  EXPECT_EQ(store.Mark(), quiet);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &raw), SQLITE_OK);
  KeyValueStore other;
  ASSERT_TRUE(other.Open(Path()));
  // The entries run in this order on the same file and build on each other. DeleteKey finds the
  // "profile" set by the first entry, and DeleteAll finds "n" and "f"; moved to the front, they
  // could have nothing to delete and so no change to report.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetString", [&] { store.SetString("profile", "b"); }},
      {"SetInt", [&] { store.SetInt("n", 1); }},
      {"SetFloat", [&] { store.SetFloat("f", 1); }},
      {"DeleteKey", [&] { store.DeleteKey("profile"); }},
      {"DeleteAll", [&] { store.DeleteAll(); }},
      {"a committed transaction", [&] {
         KeyValueStore::Transaction tx(store);
         store.SetString("profile", "c");
         tx.Commit();
       }},
      {"another store's write", [&] { other.SetString("profile", "d"); }},
      {"another connection's commit",
       [&] { sqlite3_exec(raw, "INSERT OR REPLACE INTO prefs VALUES('profile', 2, 'e')", nullptr, nullptr, nullptr); }},
      {"reopened", [&] { ASSERT_TRUE(store.Open(Path())); }},
  };
  for (const auto& [what, change] : changes) {
    // Taken anew for each entry, so a change is measured against the state just before it and not
    // against an earlier one.
    const auto before = store.Mark();
    ASSERT_TRUE(before) << what;
    change();
    EXPECT_NE(store.Mark(), before) << what;
  }

  // A rollback undoes the write after which a mark was taken.
  std::optional<KeyValueStore::ChangeMark> written;
  {
    KeyValueStore::Transaction tx(store);
    store.SetString("profile", "undone");
    // This mark describes a state that never gets committed. If it came back after the rollback, a
    // reader caching by mark would take "undone" for the current value.
    written = store.Mark();
    KeyValueStore::Transaction inner(store);
    store.SetString("inner", "undone");
  }
  EXPECT_TRUE(written);
  EXPECT_NE(store.Mark(), written);
  {
    KeyValueStore::Transaction tx(store);
    {
      KeyValueStore::Transaction inner(store);
      store.SetString("profile", "undone");
      written = store.Mark();
    }
    // Compared while the outer transaction is still open: undoing the savepoint must move the mark
    // by itself, without waiting for the outer end.
    EXPECT_NE(store.Mark(), written) << "a savepoint rolled back";
    tx.Commit();
  }
  sqlite3_close(raw);
  store.Close();
  EXPECT_EQ(store.Mark(), std::nullopt);
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  store.Close();
  // Bytes that are no SQLite database stand in the store's place, so opening has to recognise the
  // content, not just find a file.
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(Path(), std::string(4096, 'z')));
  engine::LogCapture log(false);
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_TRUE(log.Contains("unreadable"));
  EXPECT_TRUE(store.SetInt("fresh", 1));
  bool keptAside = false;
  // rfind with position 0 is a prefix test; the rest of the name after the dash is left open.
  for (const std::string& name : engine::Paths::ListFolder(dir / "prefs"))
    keptAside = keptAside || name.rfind("prefs.sqlite.unreadable-", 0) == 0;
  EXPECT_TRUE(keptAside);
}

TEST_F(KeyValueStoreTest, ABusyStoreIsRefusedAndKeepsEveryCommittedWrite) {
  ASSERT_TRUE(store.SetInt("coins", 998197));
  store.Close();
  // Another holder of the file takes it exclusively, as a second process would.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &holder), SQLITE_OK);
  // Under write-ahead logging BEGIN EXCLUSIVE still lets readers in, so the exclusive locking mode
  // is set as well. The UPDATE changes no value but makes this connection a real writer.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                 "UPDATE prefs SET value = value WHERE key = 'coins';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Shortens the wait for the lock, so that the refusal comes quickly.
  store.busyTimeoutMs = 20;
  engine::LogCapture log(false);
  EXPECT_FALSE(store.Open(Path()));
  EXPECT_NE(store.LastError().find(Path()), std::string::npos) << store.LastError();
  EXPECT_NE(store.LastError().find("locked"), std::string::npos) << store.LastError();
  // Busy must not be mistaken for unreadable: moving the file aside would hide the committed coins
  // behind a new, empty store.
  for (const std::string& name : engine::Paths::ListFolder(dir / "prefs"))
    EXPECT_EQ(name.find("unreadable"), std::string::npos) << "nothing is moved aside: " << name;
  EXPECT_FALSE(store.SetInt("coins", 3000)) << "a refused store drops writes";

  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  // In exclusive locking mode a COMMIT does not give the lock back; closing the connection does.
  sqlite3_close(holder);
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_EQ(store.GetInt("coins"), 998197);
}

TEST_F(KeyValueStoreTest, AFileThatIsNoStoreMovesAsideWithItsWalAndShm) {
  store.Close();
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(Path(), std::string(4096, 'z')));
  // SQLite finds these two companions by name alone, so leaving them behind would put an old log
  // next to the new database.
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(Path() + "-wal", "wal bytes"));
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(Path() + "-shm", "shm bytes"));
  engine::LogCapture log(false);
  ASSERT_TRUE(store.Open(Path()));
  std::string aside;
  // Looks for the main file only; its two companions share the prefix and are left out by their
  // endings.
  for (const std::string& name : engine::Paths::ListFolder(dir / "prefs"))
    if (name.rfind("prefs.sqlite.unreadable-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      aside = dir / ("prefs/" + name);
  ASSERT_FALSE(aside.empty());
  // The endings must follow the new name, so the three files still belong together. A missing
  // companion reads as "" and fails the comparison.
  EXPECT_EQ(engine::Paths::ReadTextFile(aside + "-wal").value_or(""), "wal bytes");
  EXPECT_EQ(engine::Paths::ReadTextFile(aside + "-shm").value_or(""), "shm bytes");
}

// The default store looks up the persistent folder again when it is used: after the switch to b it
// is empty, and back at a the old value is there, so nothing was moved or copied.
TEST(KeyValueStoreDefault, LivesInThePersistentFolderAndFollowsIt) {
  TempDir a, b;
  engine::Paths::SetPersistentDataPath(a.Path());
  KeyValueStore::Default().SetInt("where", 1);
  EXPECT_EQ(KeyValueStore::Default().FilePath(), a / "prefs.sqlite");
  engine::Paths::SetPersistentDataPath(b.Path());
  EXPECT_FALSE(KeyValueStore::Default().HasKey("where")) << "a fresh folder is a fresh store";
  engine::Paths::SetPersistentDataPath(a.Path());
  EXPECT_EQ(KeyValueStore::Default().GetInt("where"), 1);
  // The shared store outlives this test, so it is closed before the folders a and b go away, and
  // the path setting is cleared for later tests.
  KeyValueStore::Default().Close();
  engine::Paths::SetPersistentDataPath("");
}

}  // namespace

// Small typed settings and saves (int, float, string by key) in an SQLite file.
//
// Every write is durable when it returns (its own transaction, WAL, synchronous=FULL), so
// Save() has nothing left to do. Group writes that belong together in a Transaction:
//
//   engine::KeyValueStore::Transaction tx(store);
//   store.SetString("UserDataJSON", json);
//   store.SetInt("UserDataVersion", v);
//   tx.Commit();   // without Commit, the destructor rolls both back
//
// A value read with the wrong getter (GetInt on a string) gives the default.
// Safe to share between threads; a Transaction holds the store for its lifetime.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (creating the file and its folders when missing) and closes any file opened before.
  // Returns false and logs why on failure (LastError() keeps the reason); the store then
  // reads defaults and drops writes.
  //  - a file SQLite calls "not a database" or corrupt is moved aside whole (the file with its
  //    -wal and -shm, as ".unreadable-<time>") and a fresh store starts;
  //  - a store that is busy (another process holds it) or has an I/O error is retried
  //    `openAttempts` times, then refused; nothing is moved or deleted, so every committed
  //    write is still there for the next start. Open takes the write lock once, so a store
  //    another program holds is known here, in a bounded time, and not at the first write;
  //  - a file that can only be read is refused ("it is read-only");
  //  - a file whose pages fail SQLite's quick check is damaged: moved aside as above.
  // LastError() names the file and the problem: in use by another program, read-only,
  // damaged, full, or an I/O error.
  bool Open(const std::string& path);
  const std::string& LastError() const { return lastError_; }
  // Where the last Open moved a damaged file ("" when it moved none), and why.
  const std::string& MovedAside() const { return movedAside_; }
  const std::string& MovedAsideReason() const { return movedAsideWhy_; }
  // The last write that failed: "the key-value store 'PATH' is full (...)"; "" after a write
  // that was stored.
  std::string LastWriteError() const;
  // The problem an SQLite result code names, as the messages above say it.
  static std::string Problem(int sqliteCode);
  // How long each attempt waits on a lock, and how many attempts a busy store gets.
  int busyTimeoutMs = 2000;
  int openAttempts = 3;
  void Close();
  bool IsOpen() const;
  const std::string& FilePath() const { return path_; }

  // Setters return false (and log) when the write could not be stored.
  bool SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The string under `key` in one lookup; nullopt when absent or not a string.
  std::optional<std::string> FindString(std::string_view key) const;
  // Hands the string under `key` to `use(std::string_view)` without copying it (the view is
  // valid only during the call, which holds the store); false when absent or not a string.
  template <class F>
  bool ViewString(std::string_view key, F&& use) const {
    return ViewStringWith(
        key, [](void* f, std::string_view value) { (*static_cast<std::remove_reference_t<F>*>(f))(value); },
        const_cast<void*>(static_cast<const void*>(&use)));
  }
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Two equal marks taken at two times mean that no value changed in between: no write through
  // this store (one rolled back or failed counts), no file opened or closed, and no commit by
  // another connection (SQLite's data_version). nullopt while closed or when it cannot be read.
  struct ChangeMark {
    uint64_t writes = 0;
    int64_t others = 0;
    bool operator==(const ChangeMark&) const = default;
  };
  std::optional<ChangeMark> Mark() const;
  // True while a transaction of this store is open on this thread (begun and not ended, nor
  // rolled back by a failed statement).
  bool InTransaction() const;
  // Nothing to flush: kept for callers that save explicitly.
  void Save() {}

  // The game's store: "prefs.sqlite" in Paths::PersistentDataPath(), opened on first use and
  // reopened when the persistent folder has changed since. When it cannot be opened
  // (IsOpen() false, LastError() says why) it is tried again at most every 30 seconds (each
  // try may wait on a busy store's lock).
  static KeyValueStore& Default();

  // Several writes committed at once, or none. Nests (inner ones are savepoints).
  class Transaction {
   public:
    // How an outermost transaction starts: Deferred takes the write lock at its first write;
    // Immediate at once (waiting for it like a write), so what it reads stays current until
    // it ends. A nested one is a savepoint either way.
    enum class Start { Deferred, Immediate };
    explicit Transaction(KeyValueStore& store, Start start = Start::Deferred);
    ~Transaction();  // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // True when the writes are stored (durably, for the outermost transaction).
    bool Commit();
    // Begun and neither committed nor rolled back yet.
    bool Active() const { return active_; }

   private:
    KeyValueStore& store_;
    std::unique_lock<std::recursive_mutex> lock_;
    std::string name_;  // the savepoint's; empty for an Immediate one
    bool active_ = false;
  };

 private:
  struct Statements;
  bool Exec(const char* sql) const;
  // Exec through a statement prepared once and kept (the transactions' few fixed texts).
  bool ExecKept(const std::string& sql);
  // One attempt; SQLITE_OK or the primary error code, with the reason in `why`.
  int TryOpen(const std::string& path, std::string* why);
  bool SetValue(std::string_view key, int type, const void* value);
  bool ViewStringWith(std::string_view key, void (*use)(void*, std::string_view), void* context) const;

  mutable std::recursive_mutex mutex_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  // Keeps the reason of a failed write (under the mutex).
  void WriteFailed(int code);
  std::string path_;
  std::string lastError_;
  std::string movedAside_, movedAsideWhy_;
  std::string lastWriteError_;
  bool writeFailedInTransaction_ = false;
  int transactionDepth_ = 0;
  uint64_t writes_ = 0;  // writes, rollbacks, failed statements, opens and closes
};

}  // namespace engine

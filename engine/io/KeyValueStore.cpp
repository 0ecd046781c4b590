#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// Resets a prepared statement when the scope ends, so it never holds a read lock.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// An absent or empty file is a new store; anything else must carry SQLite's header.
bool LooksLikeDatabase(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  char header[16] = {};
  size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

std::string KeyValueStore::Problem(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "is in use by another program";
    case SQLITE_READONLY:
    case SQLITE_PERM: return "is read-only";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "is damaged";
    case SQLITE_FULL: return "is full (no space left on the disk)";
    case SQLITE_IOERR: return "cannot be read or written (an I/O error)";
    case SQLITE_CANTOPEN: return "cannot be opened";
    default: return "cannot be used";
  }
}

void KeyValueStore::WriteFailed(int code) {
  writeFailedInTransaction_ = transactionDepth_ > 0;
  lastWriteError_ = "the key-value store '" + path_ + "' " + Problem(code) + " (" + sqlite3_errstr(code) + ")";
}

std::string KeyValueStore::LastWriteError() const {
  std::lock_guard lock(mutex_);
  return lastWriteError_;
}

struct KeyValueStore::Statements {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* dataVersion = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> kept;  // ExecKept's, by text
  ~Statements() {
    for (sqlite3_stmt* s : {set, get, del, delAll, dataVersion}) sqlite3_finalize(s);
    for (auto& [sql, s] : kept) sqlite3_finalize(s);
  }
};

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Exec(const char* sql) const {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  Log(std::string("KeyValueStore ") + path_ + ": " + (err ? err : "error") + " in " + sql);
  sqlite3_free(err);
  return false;
}

bool KeyValueStore::ExecKept(const std::string& sql) {
  if (!db_ || !statements_) return false;
  auto it = statements_->kept.find(sql);
  if (it == statements_->kept.end()) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
      Log("KeyValueStore " + path_ + ": " + sqlite3_errmsg(db_) + " in " + sql);
      sqlite3_finalize(s);
      return false;
    }
    it = statements_->kept.emplace(sql, s).first;
  }
  sqlite3_stmt* s = it->second;
  Reset r{s};
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  ++writes_;  // a failed statement may have rolled the transaction back
  Log("KeyValueStore " + path_ + ": " + sqlite3_errmsg(db_) + " in " + sql);
  return false;
}

int KeyValueStore::TryOpen(const std::string& path, std::string* why) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  auto fail = [&](int code) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    return code & 0xff;
  };
  if (rc != SQLITE_OK) return fail(rc);
  path_ = path;
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  // WAL with synchronous=FULL: every commit is on disk when it returns, even on power loss.
  auto st = std::make_unique<Statements>();
  bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
            Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") &&
            sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, &st->set, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &st->get, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st->del, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &st->delAll, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st->dataVersion, nullptr) == SQLITE_OK;
  if (!ok) {
    int code = sqlite3_errcode(db_);
    st.reset();
    return fail(code == SQLITE_OK ? SQLITE_ERROR : code);
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    st.reset();
    return fail(SQLITE_READONLY);
  }
  // The write lock once (waiting busyTimeoutMs for it), then the pages.
  if (!Exec("BEGIN IMMEDIATE") || !Exec("COMMIT")) {
    int code = sqlite3_errcode(db_);
    st.reset();
    return fail(code == SQLITE_OK ? SQLITE_BUSY : code);
  }
  std::string check;
  sqlite3_stmt* q = nullptr;
  int qc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &q, nullptr);
  if (qc == SQLITE_OK && (qc = sqlite3_step(q)) == SQLITE_ROW) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    check = text ? text : "";
    qc = SQLITE_OK;
  }
  sqlite3_finalize(q);
  if (qc != SQLITE_OK || check != "ok") {
    st.reset();
    int code = qc == SQLITE_OK || (qc & 0xff) == SQLITE_ROW ? SQLITE_CORRUPT : qc;
    *why = check.empty() ? sqlite3_errstr(code) : "quick check: " + check;
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    return code & 0xff;
  }
  statements_ = std::move(st);
  return SQLITE_OK;
}

bool KeyValueStore::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  Close();
  lastError_.clear();
  lastWriteError_.clear();
  movedAside_.clear();
  movedAsideWhy_.clear();
  namespace fs = std::filesystem;
  if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) Paths::CreateFolders(parent.string());

  std::string why;
  int code = SQLITE_OK;
  // A file that does not even start like a database is known before SQLite sees it, and so
  // before SQLite could reset the -wal beside it.
  if (!LooksLikeDatabase(path)) {
    code = SQLITE_NOTADB;
    why = "file is not a database";
  } else {
    const int attempts = std::max(1, openAttempts);
    for (int attempt = 1;; ++attempt) {
      code = TryOpen(path, &why);
      if (code == SQLITE_OK) return true;
      // Busy or an I/O hiccup: the data is fine, only not reachable now.
      bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_IOERR || code == SQLITE_PROTOCOL;
      if (!transient || attempt >= attempts) break;
      Log("KeyValueStore " + path + " is not available (" + why + "), attempt " + std::to_string(attempt));
    }
  }

  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
    // Not a store at all: keep it aside, whole, for inspection and start a fresh one rather
    // than dropping every write from now on. Nothing is deleted.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (!ec) {
      for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code sideEc;
        if (fs::exists(path + suffix, sideEc)) fs::rename(path + suffix, aside + suffix, sideEc);
      }
      Log("KeyValueStore moved the unreadable " + path + " (" + why + ") to " + aside + " and starts empty");
      movedAside_ = aside;
      movedAsideWhy_ = why;
      code = TryOpen(path, &why);
      if (code == SQLITE_OK) return true;
    } else {
      why += "; it could not be moved aside: " + ec.message();
    }
  }
  lastError_ = "the key-value store '" + path + "' " + Problem(code) + " (" + why + ")";
  Log("KeyValueStore " + lastError_);
  return false;
}

void KeyValueStore::Close() {
  std::lock_guard lock(mutex_);
  ++writes_;
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  transactionDepth_ = 0;
}

bool KeyValueStore::IsOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

bool KeyValueStore::SetValue(std::string_view key, int type, const void* value) {
  std::lock_guard lock(mutex_);
  ++writes_;
  if (!db_) {
    lastWriteError_ = "the key-value store is not open";
    Log("KeyValueStore is not open; '" + std::string(key) + "' was not stored");
    return false;
  }
  sqlite3_stmt* s = statements_->set;
  Reset r{s};
  BindKey(s, key);
  sqlite3_bind_int(s, 2, type);
  switch (type) {
    case kInt: sqlite3_bind_int64(s, 3, *static_cast<const int*>(value)); break;
    case kFloat: sqlite3_bind_double(s, 3, *static_cast<const float*>(value)); break;
    default: {
      auto text = static_cast<const std::string_view*>(value);
      sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
  }
  if (int rc = sqlite3_step(s); rc != SQLITE_DONE) {
    WriteFailed(sqlite3_extended_errcode(db_));
    Log("KeyValueStore couldn't store '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  if (transactionDepth_ == 0) lastWriteError_.clear();
  return true;
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return SetValue(key, kInt, &value); }

bool KeyValueStore::SetFloat(std::string_view key, float value) { return SetValue(key, kFloat, &value); }

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return SetValue(key, kString, &value); }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!db_) return defaultValue;
  sqlite3_stmt* s = statements_->get;
  Reset r{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != kInt) return defaultValue;
  return static_cast<int>(sqlite3_column_int64(s, 1));
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!db_) return defaultValue;
  sqlite3_stmt* s = statements_->get;
  Reset r{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != kFloat) return defaultValue;
  return static_cast<float>(sqlite3_column_double(s, 1));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::string(defaultValue);
  sqlite3_stmt* s = statements_->get;
  Reset r{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != kString) return std::string(defaultValue);
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
  std::optional<std::string> found;
  ViewString(key, [&](std::string_view value) { found.emplace(value); });
  return found;
}

bool KeyValueStore::ViewStringWith(std::string_view key, void (*use)(void*, std::string_view), void* context) const {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  sqlite3_stmt* s = statements_->get;
  Reset r{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_int(s, 0) != kString) return false;
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  use(context, text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string_view());
  return true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  sqlite3_stmt* s = statements_->get;
  Reset r{s};
  BindKey(s, key);
  return sqlite3_step(s) == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  ++writes_;
  if (!db_) return false;
  sqlite3_stmt* s = statements_->del;
  Reset r{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log("KeyValueStore couldn't delete '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  ++writes_;
  if (!db_) return false;
  sqlite3_stmt* s = statements_->delAll;
  Reset r{s};
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log(std::string("KeyValueStore couldn't delete all keys: ") + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::optional<KeyValueStore::ChangeMark> KeyValueStore::Mark() const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  sqlite3_stmt* s = statements_->dataVersion;
  Reset r{s};
  if (sqlite3_step(s) != SQLITE_ROW) return std::nullopt;
  return ChangeMark{writes_, sqlite3_column_int64(s, 0)};
}

bool KeyValueStore::InTransaction() const {
  // A transaction holds the mutex while it lives: another thread waits here until it ends.
  std::lock_guard lock(mutex_);
  return db_ && transactionDepth_ > 0 && sqlite3_get_autocommit(db_) == 0;
}

KeyValueStore& KeyValueStore::Default() {
  static KeyValueStore store;
  // A store that could not be opened is tried again at most every few seconds, not at every
  // read: each attempt may wait on a lock.
  static std::string failedPath;
  static std::chrono::steady_clock::time_point failedAt;
  std::string path = Paths::Join(Paths::PersistentDataPath(), "prefs.sqlite");
  std::lock_guard lock(store.mutex_);
  if (store.db_ && store.path_ == path) return store;
  auto now = std::chrono::steady_clock::now();
  if (path == failedPath && now - failedAt < std::chrono::seconds(30)) return store;
  if (store.Open(path)) {
    failedPath.clear();
  } else {
    failedPath = path;
    failedAt = now;
  }
  return store;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store, Start start) : store_(store), lock_(store.mutex_) {
  if (!store_.db_) return;
  if (start == Start::Immediate && store_.transactionDepth_ == 0) {
    store_.writeFailedInTransaction_ = false;
    if (!store_.ExecKept("BEGIN IMMEDIATE")) {
      store_.WriteFailed(sqlite3_extended_errcode(store_.db_));
      return;
    }
  } else {
    if (store_.transactionDepth_ == 0) store_.writeFailedInTransaction_ = false;
    name_ = "kv" + std::to_string(store_.transactionDepth_ + 1);
    if (!store_.ExecKept("SAVEPOINT " + name_)) return;
  }
  active_ = true;
  ++store_.transactionDepth_;
}

bool KeyValueStore::Transaction::Commit() {
  if (!active_) return false;
  active_ = false;
  --store_.transactionDepth_;
  if (name_.empty()) {
    if (store_.ExecKept("COMMIT")) {
      // A commit after a refused write stores the rest; the refusal still stands.
      if (!store_.writeFailedInTransaction_) store_.lastWriteError_.clear();
      store_.writeFailedInTransaction_ = false;
      return true;
    }
    store_.WriteFailed(sqlite3_extended_errcode(store_.db_));
    ++store_.writes_;
    store_.ExecKept("ROLLBACK");
    return false;
  }
  if (store_.ExecKept("RELEASE " + name_)) {
    if (store_.transactionDepth_ == 0) {
      if (!store_.writeFailedInTransaction_) store_.lastWriteError_.clear();
      store_.writeFailedInTransaction_ = false;
    }
    return true;
  }
  if (store_.transactionDepth_ == 0) store_.WriteFailed(sqlite3_extended_errcode(store_.db_));
  ++store_.writes_;
  store_.ExecKept("ROLLBACK TO " + name_);
  store_.ExecKept("RELEASE " + name_);
  return false;
}

KeyValueStore::Transaction::~Transaction() {
  if (!active_) return;
  --store_.transactionDepth_;
  if (!store_.db_) return;
  ++store_.writes_;  // what it wrote is undone
  if (name_.empty()) {
    store_.ExecKept("ROLLBACK");
    return;
  }
  store_.ExecKept("ROLLBACK TO " + name_);
  store_.ExecKept("RELEASE " + name_);
}

}  // namespace engine

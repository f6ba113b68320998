// SQLite: one file in WAL mode, every commit synced, statements prepared once per connection.
#include "server/store/db.h"

#include <sqlite3.h>

#include <map>
#include <mutex>

namespace altura::server::db {

namespace {

Error::Kind kindOf(int code) {
  // Extended codes keep the primary code in the low byte: a broken unique key is 2067, and 2067 &
  // 0xff is 19, SQLITE_CONSTRAINT.
  switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
      return Error::Kind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Error::Kind::Retry;
    default:
      return Error::Kind::Other;
  }
}

// "$1" placeholders become SQLite's numbered "?1", so one text serves both databases.
std::string numbered(std::string_view sql) {
  std::string out;
  out.reserve(sql.size());
  for (std::size_t i = 0; i < sql.size(); ++i) {
    // Only the '$' is swapped and the digits follow on later turns, so "$12" becomes "?12". Quotes
    // are not recognised, so a statement must not hold '$' and a digit inside a literal.
    if (sql[i] == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9') {
      out += '?';
    } else {
      out += sql[i];
    }
  }
  return out;
}

// Each connection is used by one thread at a time, so SQLite's own locks around every
// allocation and connection are not needed (they serialise readers on many cores).
void configureOnce() {
  static std::once_flag once;
  // sqlite3_config is refused once the library is initialised, so this has to run before the first
  // connection opens, and only once for the process.
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
  });
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    configureOnce();
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      // SQLite usually hands back a handle even when opening fails, and it must be closed; the
      // message is copied first because it belongs to that handle.
      sqlite3_close(db_);
      db_ = nullptr;
      throw Error(Error::Kind::Connection, "cannot open " + path + ": " + msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 10 seconds for another connection's lock before SQLITE_BUSY comes back and is
    // reported as Retry.
    sqlite3_busy_timeout(db_, 10000);
    try {
      // WAL: readers never wait for the writer. FULL: an acknowledged commit survives a
      // power cut, not only a crash of the process.
      // Reads go through a shared memory map rather than a copy per connection and a system
      // call per page.
      script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
             "PRAGMA mmap_size=4294967296; PRAGMA cache_size=-8192;");
      auto r = query("PRAGMA journal_mode", {});
      if (r.empty() || r.at(0, 0).data != "wal")
        throw Error(Error::Kind::Connection, path + " cannot be put in WAL mode");
    } catch (...) {
      // The destructor does not run when a constructor throws, so the handle and the statement
      // just prepared are released here.
      close();
      throw;
    }
  }
  ~SqliteConnection() override { close(); }

  Dialect dialect() const override { return Dialect::Sqlite; }

  // Binds the values to the cached statement, steps through all its rows and copies them out, so
  // the Result does not depend on the statement afterwards.
  Result query(std::string_view sql, std::span<const Param> params) override {
    sqlite3_stmt* st = prepared(sql);
    // The statement may have been left part-way by an earlier call, and SQLite refuses to bind to
    // one that is still running.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    int n = sqlite3_bind_parameter_count(st);
    // The count is the highest placeholder number, not the number of uses, so a statement that
    // names $4 twice still wants one value for it.
    if (n != static_cast<int>(params.size()))
      throw Error(Error::Kind::Other, "statement wants " + std::to_string(n) + " values, got " +
                                          std::to_string(params.size()));
    for (int i = 0; i < n; ++i) {
      const Param& p = params[static_cast<std::size_t>(i)];
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::nullptr_t>(p)) {
        // SQLite numbers its parameters from 1, while params counts from 0.
        rc = sqlite3_bind_null(st, i + 1);
      } else if (auto* v = std::get_if<std::int64_t>(&p)) {
        rc = sqlite3_bind_int64(st, i + 1, *v);
      } else if (auto* s = std::get_if<std::string>(&p)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // caller's string.
        rc = sqlite3_bind_text(st, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      } else {
        const auto& b = std::get<Bytes>(p).data;
        rc = sqlite3_bind_blob(st, i + 1, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) fail(rc);
    }
    Result r;
    for (;;) {
      int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        // Ends the failed statement first, so it no longer counts as running when the caller rolls
        // back.
        sqlite3_reset(st);
        fail(rc);
      }
      int cols = sqlite3_column_count(st);
      auto& row = r.rows.emplace_back(static_cast<std::size_t>(cols));
      for (int c = 0; c < cols; ++c) {
        Cell& cell = row[static_cast<std::size_t>(c)];
        int type = sqlite3_column_type(st, c);
        if (type == SQLITE_NULL) continue;
        cell.null = false;
        const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(st, c)
                                               : static_cast<const void*>(sqlite3_column_text(st, c));
        // Asked for after column_text, which may convert the value: the integer 1234 becomes
        // "1234" with length 4, the digits Cell::asInt reads.
        int len = sqlite3_column_bytes(st, c);
        // An empty text or blob keeps null at false with empty data; for an empty blob SQLite
        // returns a null pointer.
        if (data && len > 0) cell.data.assign(static_cast<const char*>(data), static_cast<std::size_t>(len));
      }
    }
    // Meaningful after an INSERT, UPDATE or DELETE; a SELECT leaves the count of the write before
    // it.
    r.affected = sqlite3_changes(db_);
    sqlite3_reset(st);
    return r;
  }

  void script(std::string_view sql) override {
    std::string text(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      std::string msg = err ? err : sqlite3_errstr(rc);
      sqlite3_free(err);
      throw Error(kindOf(rc), msg);
    }
  }

  void begin(bool write) override { script(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
  void commit() override { script("COMMIT"); }
  void rollback() override {
    // Autocommit is on when no transaction is open, either because BEGIN failed or because SQLite
    // has already rolled back by itself; ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) script("ROLLBACK");
  }
  bool healthy() override {
    try {
      query("SELECT 1", {});
      return true;
    } catch (const Error&) {
      return false;
    }
  }

 private:
  // Keyed by the text as the caller wrote it, with '$', so numbered runs only on first use. The
  // map owns the statements until close.
  sqlite3_stmt* prepared(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    std::string text = numbered(sql);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                &st, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    statements_.emplace(std::string(sql), st);
    return st;
  }

  [[noreturn]] void fail(int rc) { throw Error(kindOf(rc), sqlite3_errmsg(db_)); }

  void close() {
    // Statements go before the handle, because sqlite3_close refuses while one is still
    // unfinalised. A second call finds an empty map and a null handle.
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<Connection> connectSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace altura::server::db

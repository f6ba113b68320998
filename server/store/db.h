// The server's two databases behind one small interface: SQLite (one file, the default)
// and PostgreSQL (a connection string). Every statement is written once with $1, $2, ...
// placeholders and its values passed beside it, never spliced into the text.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace altura::server::db {

enum class Dialect { Sqlite, Postgres };

// Bytes passed as a binary value (a blob / bytea), as opposed to text.
struct Bytes {
  std::string data;
};

using Param = std::variant<std::nullptr_t, std::int64_t, std::string, Bytes>;

struct Cell {
  bool null = true;
  std::string data;  // text, digits, or the raw bytes of a blob
  std::int64_t asInt() const;
  const std::string& text() const { return data; }
};

struct Result {
  std::vector<std::vector<Cell>> rows;
  std::int64_t affected = 0;  // rows changed by an INSERT, UPDATE or DELETE
  bool empty() const { return rows.empty(); }
  const Cell& at(std::size_t row, std::size_t col) const { return rows.at(row).at(col); }
};

// What went wrong, in the terms the callers act on.
class Error : public std::runtime_error {
 public:
  enum class Kind {
    Constraint,  // a unique or foreign key was broken
    Retry,       // deadlock, serialisation failure, busy: the transaction may be run again
    Connection,  // the connection is gone
    Other,
  };
  Error(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Dialect dialect() const = 0;
  virtual Result query(std::string_view sql, std::span<const Param> params) = 0;
  Result query(std::string_view sql, std::initializer_list<Param> params = {}) {
    return query(sql, std::span<const Param>(params.begin(), params.size()));
  }
  // Several statements without values (schema changes only).
  virtual void script(std::string_view sql) = 0;
  // `write` takes the write lock at once on SQLite, so two writers never deadlock upgrading.
  virtual void begin(bool write) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool healthy() = 0;
};

// What a connection string names.
struct Target {
  Dialect dialect = Dialect::Sqlite;
  std::string location;  // the SQLite file, or the libpq connection string
};
// "sqlite:PATH", a plain path, "postgresql://..." / "postgres://...", or libpq "key=value" pairs.
std::optional<Target> parseTarget(const std::string& url, std::string* error);

std::unique_ptr<Connection> connectSqlite(const std::string& path);
std::unique_ptr<Connection> connectPostgres(const std::string& conninfo);

// A fixed set of connections lent one at a time; a borrower waits for a free one.
class Pool {
 public:
  Pool(Target target, int size);
  ~Pool();
  Dialect dialect() const { return target_.dialect; }
  const Target& target() const { return target_; }

  class Lease {
   public:
    Lease(Pool* pool, std::unique_ptr<Connection> c) : pool_(pool), c_(std::move(c)) {}
    Lease(Lease&& o) noexcept = default;
    ~Lease();
    Connection* operator->() const { return c_.get(); }
    Connection& operator*() const { return *c_; }
    // A connection that failed is closed instead of going back to the pool.
    void discard() { broken_ = true; }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> c_;
    bool broken_ = false;
  };
  Lease acquire();

 private:
  friend class Lease;
  void giveBack(std::unique_ptr<Connection> c, bool broken);
  std::unique_ptr<Connection> open();

  Target target_;
  int size_;
  int out_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// Runs `fn` inside one transaction on a pooled connection, again (up to a few times) when the
// database asks for a retry; commits when `fn` returns, rolls back when it throws.
template <class Fn>
auto transaction(Pool& pool, bool write, Fn&& fn) -> decltype(fn(std::declval<Connection&>())) {
  for (int attempt = 0;; ++attempt) {
    auto lease = pool.acquire();
    try {
      lease->begin(write);
      if constexpr (std::is_void_v<decltype(fn(*lease))>) {
        fn(*lease);
        lease->commit();
        return;
      } else {
        auto r = fn(*lease);
        lease->commit();
        return r;
      }
    } catch (const Error& e) {
      try {
        lease->rollback();
      } catch (...) {
        lease.discard();
      }
      if (e.kind() == Error::Kind::Connection) lease.discard();
      if ((e.kind() == Error::Kind::Retry || e.kind() == Error::Kind::Connection) && attempt < 4) continue;
      throw;
    } catch (...) {
      try {
        lease->rollback();
      } catch (...) {
        lease.discard();
      }
      throw;
    }
  }
}

}  // namespace altura::server::db

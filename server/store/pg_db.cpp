// PostgreSQL through libpq: statements prepared once per connection, values sent apart from
// the text (blobs in binary), answers read as text.
#include "server/store/db.h"

#include <libpq-fe.h>

#include <cstring>
#include <map>

namespace altura::server::db {

namespace {

constexpr Oid kByteaOid = 17;

Error::Kind kindOf(const char* sqlstate) {
  // No SQLSTATE means the server sent no error code, as when libpq itself gave up, so it is
  // treated as a lost connection.
  if (!sqlstate) return Error::Kind::Connection;
  std::string_view s(sqlstate);
  if (s.substr(0, 2) == "23") return Error::Kind::Constraint;       // integrity constraint violation
  if (s == "40001" || s == "40P01" || s == "55P03") return Error::Kind::Retry;  // serialisation, deadlock, lock
  if (s.substr(0, 2) == "08" || s == "57P01" || s == "57P02" || s == "57P03") return Error::Kind::Connection;
  return Error::Kind::Other;
}

struct ResultGuard {
  PGresult* r;
  ~ResultGuard() { PQclear(r); }
};

class PgConnection final : public Connection {
 public:
  explicit PgConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
      while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
      // libpq wants PQfinish even for a connection that failed, and the message had to be copied
      // first because it lives inside conn_.
      PQfinish(conn_);
      conn_ = nullptr;
      throw Error(Error::Kind::Connection, "cannot connect to PostgreSQL: " + msg);
    }
    // Plans made for each statement's own values: a plan made once for any value reads a board
    // range the slow way when the value is one it did not expect.
    script("SET client_min_messages = warning; SET TIME ZONE 'UTC'; SET plan_cache_mode = force_custom_plan");
  }
  ~PgConnection() override { PQfinish(conn_); }

  Dialect dialect() const override { return Dialect::Postgres; }

  // Prepares the statement or finds it, lays the values out in libpq's parallel arrays, runs it
  // and copies every cell out before the guard clears the result.
  Result query(std::string_view sql, std::span<const Param> params) override {
    const std::string& name = prepared(sql, static_cast<int>(params.size()));
    // Owns the digits of the whole numbers while values points at them. It has its full size from
    // the start, since growing it would move short strings and leave those pointers dangling.
    std::vector<std::string> text(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size());
    std::vector<int> formats(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      const Param& p = params[i];
      if (std::holds_alternative<std::nullptr_t>(p)) {
        // A null pointer is how libpq is told of an SQL NULL; an empty string still has a valid
        // pointer and stays empty.
        values[i] = nullptr;
      } else if (auto* v = std::get_if<std::int64_t>(&p)) {
        text[i] = std::to_string(*v);
        values[i] = text[i].c_str();
      } else if (auto* s = std::get_if<std::string>(&p)) {
        // libpq reads text values up to the closing NUL and ignores their length, so lengths and
        // formats stay 0 here.
        values[i] = s->c_str();
      } else {
        const auto& b = std::get<Bytes>(p).data;
        values[i] = b.data();
        // A binary value may contain zero bytes, so its length has to be given.
        lengths[i] = static_cast<int>(b.size());
        formats[i] = 1;
      }
    }
    ResultGuard g{PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                 lengths.data(), formats.data(), 0)};
    check(g.r);
    Result r;
    int rows = PQntuples(g.r), cols = PQnfields(g.r);
    r.rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      auto& row = r.rows.emplace_back(static_cast<std::size_t>(cols));
      for (int c = 0; c < cols; ++c) {
        // A Cell starts out null, so skipping it is enough.
        if (PQgetisnull(g.r, i, c)) continue;
        Cell& cell = row[static_cast<std::size_t>(c)];
        cell.null = false;
        const char* v = PQgetvalue(g.r, i, c);
        // Answers are asked for as text, so a bytea arrives escaped and has to be turned back into
        // raw bytes; the buffer belongs to libpq and goes back through PQfreemem.
        if (PQftype(g.r, c) == kByteaOid) {
          std::size_t len = 0;
          unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
          if (!raw) throw Error(Error::Kind::Other, "unreadable bytea value");
          cell.data.assign(reinterpret_cast<const char*>(raw), len);
          PQfreemem(raw);
        } else {
          cell.data.assign(v, static_cast<std::size_t>(PQgetlength(g.r, i, c)));
        }
      }
    }
    const char* tuples = PQcmdTuples(g.r);
    // PQcmdTuples gives an empty string for commands without a count, which stoll would throw on.
    r.affected = tuples && *tuples ? std::stoll(tuples) : 0;
    return r;
  }

  void script(std::string_view sql) override {
    // PQexec needs a closing NUL, which a string_view does not promise.
    std::string text(sql);
    ResultGuard g{PQexec(conn_, text.c_str())};
    check(g.r);
  }

  void begin(bool) override { script("BEGIN"); }
  void commit() override { script("COMMIT"); }
  void rollback() override {
    // Idle means no transaction is open, for instance because BEGIN failed. On a dead connection
    // the status is unknown rather than idle, so ROLLBACK is tried and throws, and db::transaction
    // then discards the lease.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) script("ROLLBACK");
  }
  bool healthy() override {
    // PQstatus only tells what libpq has noticed so far; the SELECT makes a real round trip.
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    try {
      script("SELECT 1");
      return true;
    } catch (const Error&) {
      return false;
    }
  }

 private:
  // Finds the server-side name for a statement text, preparing it on first use. The reference
  // stays valid because map entries do not move and none is erased.
  const std::string& prepared(std::string_view sql, int nparams) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    // The names run s0, s1, s2 and stay unique because the map only grows.
    std::string name = "s" + std::to_string(statements_.size());
    std::string text(sql);
    ResultGuard g{PQprepare(conn_, name.c_str(), text.c_str(), nparams, nullptr)};
    check(g.r);
    // Stored only after check has passed, so a statement that failed to prepare is tried afresh
    // next time.
    return statements_.emplace(std::string(sql), name).first->second;
  }

  void check(PGresult* r) {
    auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    // A lost connection outweighs the SQLSTATE, so the caller discards it whatever the statement's
    // own error was.
    Error::Kind kind = PQstatus(conn_) != CONNECTION_OK ? Error::Kind::Connection : kindOf(state);
    throw Error(kind, msg.empty() ? "PostgreSQL error" : msg);
  }

  PGconn* conn_ = nullptr;
  // From SQL text to prepared name. std::less<> lets find take a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<Connection> connectPostgres(const std::string& conninfo) {
  return std::make_unique<PgConnection>(conninfo);
}

}  // namespace altura::server::db

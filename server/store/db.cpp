/*
 * Turns a database setting into a dialect and a location, and lends out connections of that
 * dialect. A borrower takes a lease, works through it, and the lease's destructor hands the
 * connection back, or drops it when it was marked broken. The mutex guards the idle list and the
 * count of connections lent, and the two together stay within the pool's size.
 */
#include "server/store/db.h"

#include <cctype>
#include <charconv>

namespace altura::server::db {

std::int64_t Cell::asInt() const {
  if (null) return 0;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(data.data(), data.data() + data.size(), v);
  // from_chars stops at the first character that is no digit, so "12a" would pass as 12 without
  // the check on p; an empty non-null cell fails too.
  if (ec != std::errc() || p != data.data() + data.size())
    throw Error(Error::Kind::Other, "not a whole number in the database: '" + data.substr(0, 40) + "'");
  return v;
}

std::optional<Target> parseTarget(const std::string& url, std::string* error) {
  auto starts = [&](std::string_view p) { return url.rfind(p, 0) == 0; };
  if (url.empty()) {
    if (error) *error = "the database is empty";
    return std::nullopt;
  }
  if (starts("postgresql://") || starts("postgres://")) return Target{Dialect::Postgres, url};
  if (starts("sqlite:")) {
    std::string path = url.substr(7);
    if (path.rfind("//", 0) == 0) path = path.substr(2);  // sqlite:///abs/path
    if (path.empty()) {
      if (error) *error = "sqlite: wants a file path";
      return std::nullopt;
    }
    return Target{Dialect::Sqlite, path};
  }
  // libpq's own "host=... dbname=..." form: it begins with a keyword and '='.
  std::size_t k = 0;
  while (k < url.size() && (std::islower(static_cast<unsigned char>(url[k])) || url[k] == '_')) ++k;
  std::size_t e = k;
  while (e < url.size() && url[e] == ' ') ++e;
  // "host = db" stops k at 4 and e at the '=', so it goes to libpq; "data.db" stops at the dot and
  // falls through to a SQLite path.
  if (k > 0 && e < url.size() && url[e] == '=') return Target{Dialect::Postgres, url};
  if (url.find("://") != std::string::npos) {
    if (error) *error = "unknown kind of database '" + url.substr(0, url.find("://")) +
                        "' (sqlite:PATH or postgresql://...)";
    return std::nullopt;
  }
  return Target{Dialect::Sqlite, url};
}

Pool::Pool(Target target, int size) : target_(std::move(target)), size_(size < 1 ? 1 : size) {
  // The first connection is opened now, so a database that cannot be reached stops the start.
  idle_.push_back(open());
}

Pool::~Pool() = default;

std::unique_ptr<Connection> Pool::open() {
  return target_.dialect == Dialect::Sqlite ? connectSqlite(target_.location) : connectPostgres(target_.location);
}

Pool::Lease Pool::acquire() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return !idle_.empty() || out_ < size_; });
  // Counted before the connection is opened, so that other borrowers see the slot as taken while
  // open() runs without the lock.
  ++out_;
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(this, std::move(c));
  }
  lock.unlock();
  try {
    return Lease(this, open());
  } catch (...) {
    std::lock_guard relock(mutex_);
    --out_;
    cv_.notify_one();
    throw;
  }
}

void Pool::giveBack(std::unique_ptr<Connection> c, bool broken) {
  std::lock_guard lock(mutex_);
  --out_;
  if (c && !broken) idle_.push_back(std::move(c));
  cv_.notify_one();
}

Pool::Lease::~Lease() {
  // A moved-from lease holds a null c_, so the connection is returned once.
  if (pool_ && c_) pool_->giveBack(std::move(c_), broken_);
}

}  // namespace altura::server::db

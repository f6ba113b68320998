// The schema, as numbered migrations applied in order at start, the same for both databases.
#pragma once

#include "server/store/db.h"

namespace altura::server::db {

// The newest schema version this build knows.
int latestSchemaVersion();

// Brings the database to the latest version in one transaction, holding a lock that keeps
// other servers starting on the same database out meanwhile. Throws (and changes
// nothing more) when a migration fails or the database is newer than this build.
// Returns the version the database was at before.
int migrate(Connection& c);

}  // namespace altura::server::db

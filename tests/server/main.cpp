// The server tests' own main: besides the tests, it starts and stops the PostgreSQL that
// a whole ctest run shares (--pg-up FILE, --pg-down FILE).
#include "support/pg_cluster.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--pg-up") == 0) return servertest::PgCluster::up(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--pg-down") == 0) return servertest::PgCluster::down(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

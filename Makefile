# The two commands of the README: `make run` plays, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test asan bench soak package clean web web-serve test-web web-audit server server-load server-smoke

deps:
	./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the game itself: the tests and tools wait for `make build` or `make test`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target altura
	./$(BUILD)/altura $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALTURA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DALTURA_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target altura_bench altura
	./build-bench/altura_bench

# The leaderboard server, build/altura-server (see "Altura Online, the server" in the README).
server: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target altura-server

# The server's load test (server/load/run): a million entries, wrk on loopback, a table of
# requests a second and latencies beside the trivial /healthz. PG=1 runs it on PostgreSQL.
server-load: build
	./server/load/run --build $(BUILD) $(if $(PG),--postgres)

# The same, small and short (well under 30 s): part of .ci/run.
server-smoke: build
	./server/load/run --build $(BUILD) --entries 5000 --duration 1 --connections 8

# A Debian package of the game (build/altura_<version>_<arch>.deb); see the README.
package: build
	cd $(BUILD) && cpack -G DEB

soak: build
	ALTURA_SOAK_RUNS=200 ./$(BUILD)/altura_tests --gtest_filter='Soak.*'

# The browser version: a static site in build-web/site (see "In the browser" in the README).
WEB := build-web
# The page's PNG icons are drawn by the native icon tool, so that is built first.
web: $(BUILD)/build.ninja
	./scripts/web/install-deps
	cmake --build $(BUILD) -j $(JOBS) --target altura_icons
	JOBS=$(JOBS) ./scripts/web/build-libs
	ALTURA_ICON_TOOL=$(abspath $(BUILD))/altura_icons ./scripts/web/build-game $(WEB)

# LAN=1: https on every address of this machine (port 8443 unless ALTURA_WEB_PORT says),
# with a certificate of a local authority to install on the phone (see the README).
web-serve: web
ifeq ($(LAN),1)
	./scripts/web/local-cert $(WEB)/cert
	ALTURA_WEB_HOST=0.0.0.0 ALTURA_WEB_PORT=$${ALTURA_WEB_PORT:-8443} ALTURA_WEB_CERT=$(WEB)/cert/server.pem \
	  ALTURA_WEB_KEY=$(WEB)/cert/server-key.pem node web/tools/serve.mjs $(WEB)/site
else
	node web/tools/serve.mjs $(WEB)/site
endif

test-web: web
	./scripts/web/test $(WEB)

# Lighthouse (npm) on the built site as a phone sees it; not part of .ci/run.
web-audit: web
	./scripts/web/audit $(WEB)

clean:
	rm -rf $(BUILD) build-asan build-bench $(WEB)

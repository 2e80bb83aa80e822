# Thin wrapper around CMake. `make run` and `make test` work on a fresh Debian machine.
#
# Every target builds with -Werror (OBB_WERROR) and the same flags, so `make run` and `make test`
# share build/ and never reconfigure each other; a plain `cmake` build leaves warnings as warnings.
BUILD ?= build
CMAKE_FLAGS += -DOBB_WERROR=ON
# The sanitizer and release trees are built whole, not edited file by file: unity builds of 8
# sources a compile take less than half the CPU time (measured), so that CI fits a 2-core machine.
UNITY_FLAGS := -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8
ifeq ($(SANITIZE),1)
BUILD := build-asan
CMAKE_FLAGS += -DOBB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DOBB_BUILD_BENCH=OFF $(UNITY_FLAGS)
endif
RELEASE_BUILD := build-release
RELEASE_FLAGS := -DOBB_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DOBB_BUILD_TESTS=OFF $(UNITY_FLAGS)
# What the game needs to run: the binary (its packaged data comes with it) and the programs it
# starts.
RUN_TARGETS := onebigblob obb-feed
# The fuzz targets: a clang tree of their own (fuzz/CMakeLists.txt). `make test` replays their
# committed inputs once; `make fuzz` mutates for FUZZ_SECONDS per target, FUZZ_TARGET=NAME or all.
FUZZ_BUILD := build-fuzz
FUZZ_CXX ?= clang++-14
FUZZ_SECONDS ?= 600
FUZZ_TARGET ?= all
FUZZ_TARGETS := $(basename $(notdir $(wildcard fuzz/targets/*.cpp)))
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_JOBS ?= $(JOBS)
ARGS ?=
# The browser tests run with `make test` unless WEB=0; a sanitizer build skips them.
WEB ?= 1
ifeq ($(SANITIZE),1)
WEB := 0
endif
WEB_BUILD := build-web
WEB_PORT ?= 8080

.PHONY: all deps configure build run check-layers test web web-test web-test-deps web-reproducible serve-web release bench levels sounds icons screenshots format format-check install clean \
	fuzz-build fuzz-replay fuzz

all: build

deps:
	@scripts/install-deps

# Configures $(1) with the flags $(2), unless it was last configured with exactly those.
define configure_tree
	@if [ ! -f $(1)/build.ninja ] || [ "$$(cat $(1)/make-flags 2>/dev/null)" != "$(2)" ]; then \
	  cmake -S . -B $(1) -G Ninja $(2) && echo "$(2)" > $(1)/make-flags; \
	fi
endef

configure: deps
	$(call configure_tree,$(BUILD),$(CMAKE_FLAGS))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@scripts/run-game $(BUILD)/onebigblob $(ARGS)

# Every #include of the sources against the layers declared in layers.txt (scripts/check-layers):
# a second, before anything builds.
check-layers:
	@scripts/check-layers

test: check-layers
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)
ifneq ($(SANITIZE),1)
	@$(MAKE) --no-print-directory fuzz-replay
endif
ifneq ($(WEB),0)
	$(MAKE) web-test
endif

fuzz-build: deps
	@if ! command -v $(FUZZ_CXX) >/dev/null 2>&1; then \
	  echo "fuzz: $(FUZZ_CXX) is not installed, so the fuzz inputs were NOT replayed;" \
	       "scripts/install-deps installs clang-14 and libclang-rt-14-dev" >&2; \
	  exit 1; \
	fi
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
	  cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX); \
	fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz-replay: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)

fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(if $(filter all,$(FUZZ_TARGET)),$(FUZZ_TARGETS),$(FUZZ_TARGET))

# The game in the browser: build-web/site/ (see scripts/build-web).
web: deps
	JOBS=$(JOBS) scripts/build-web $(WEB_BUILD)

# playwright-core for the browser tests and the web benchmark (it drives the system's chromium).
web-test-deps: deps
	@[ -d tests/web/node_modules/playwright-core ] || \
	  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

# A second build of the site from a copy of the sources in another folder is byte-identical.
web-reproducible: web
	JOBS=$(JOBS) scripts/check-web-reproducible $(WEB_BUILD)/site

# The browser tests (headless Chromium) against the built site and a local feed server.
web-test: web build
	tests/web/run $(WEB_BUILD)/site $(BUILD)/obb-feed

# The web game and a local feed from one address, http://127.0.0.1:$(WEB_PORT)/ (obb-feed serve
# --site: the feed under /feed/).
serve-web: web build
	scripts/serve-web $(WEB_BUILD)/site $(BUILD)/obb-feed $(WEB_PORT)

# The game, the tools and the benchmarks compiled as a packager would, optimised (no tests).
release: deps
	$(call configure_tree,$(RELEASE_BUILD),$(RELEASE_FLAGS))
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# Every benchmark, then one table of all their figures and goals (bench/run), also written as
# Markdown to $(RELEASE_BUILD)/bench/results.md.
bench: deps
ifneq ($(WEB),0)
	$(MAKE) --no-print-directory web web-test-deps
endif
	$(call configure_tree,$(RELEASE_BUILD),$(RELEASE_FLAGS))
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target run_benchmarks

levels: configure
	cmake --build $(BUILD) -j $(JOBS) --target obb-levels
	$(BUILD)/obb-levels campaign data/puzzles

# The packaged sound effects and icons are committed; these regenerate them from their scripts.
sounds:
	scripts/make-sounds

icons:
	scripts/make-icons

# The README's screenshots (docs/screenshots/*.png), drawn by the headless game from the
# automation scripts beside them, against a local feed (see scripts/make-screenshots).
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	scripts/make-screenshots $(BUILD)
	scripts/make-report-screenshot $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

install: build
	cmake --install $(BUILD)

clean:
	rm -rf build build-asan $(RELEASE_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)

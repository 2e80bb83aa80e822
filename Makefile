# Thin wrapper around CMake. `make run` and `make test` work on a fresh Debian machine.
BUILD ?= build
ifeq ($(SANITIZE),1)
BUILD := build-asan
CMAKE_FLAGS += -DOBB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_JOBS ?= $(JOBS)
ARGS ?=

.PHONY: all deps configure build run test bench levels format format-check install clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)/onebigblob $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)

bench: build
	cmake --build $(BUILD) --target run_benchmarks

levels: build
	$(BUILD)/obb-levels campaign data/puzzles

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

install: build
	cmake --install $(BUILD)

clean:
	rm -rf build build-asan

# `make run` starts the program on the sample library (in build/release/, where a saved page
# lands), `make test` builds the sanitizer build and runs every test, then the fuzzers (clang);
# `make deb` builds the Debian package.
# `make bench` measures a Release build against the performance targets in one table, and
# times the start on a catalog of 200 MiB.
# Each first installs the Debian packages it lacks (tools/need-packages); `make run` builds only
# the programs, the tools and the data, never a test or a benchmark.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
FUZZ := build/fuzz
BENCH := build/bench
CLANGXX ?= clang++

.PHONY: all build run test fuzz bench deb clean

all: build

build:
	tools/need-packages run
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_BUILD_TESTS=OFF -DZELVO_BUILD_BENCH=OFF
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	cd $(RELEASE) && stage/bin/zelvocat

test:
	tools/need-packages test
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DZELVO_SANITIZE=ON -DZELVO_BUILD_TESTS=ON -DZELVO_BUILD_BENCH=ON
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz

# The fuzz targets, each run for a short bounded time; seeded from the debug build's staged files.
fuzz:
	tools/need-packages test
	cmake -S tests/fuzz -B $(FUZZ) -DCMAKE_CXX_COMPILER=$(CLANGXX) -DZELVO_STAGE_DIR=$(CURDIR)/$(DEBUG)/stage
	cmake --build $(FUZZ) -j $(JOBS)
	ctest --test-dir $(FUZZ) --output-on-failure -j $(JOBS)

# The Debian package of the release build (CPack): build/release/zelvo_VERSION_ARCH.deb.
deb: build
	cd $(RELEASE) && cpack -G DEB

bench:
	tools/need-packages bench
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DZELVO_BUILD_TESTS=OFF -DZELVO_BUILD_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	$(BENCH)/bench/zelvo_bench
	ZELVO_STAGE=$(BENCH)/stage bash bench/huge_catalog.sh

clean:
	rm -rf build

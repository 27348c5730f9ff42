# Two commands set everything up: `make run` starts the program on the sample library,
# `make test` builds the sanitizer build and runs every test. `make bench` measures a Release
# build against the targets and prints one table.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
BENCH := build/bench

.PHONY: all build run test bench clean

all: build

build:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/stage/bin/zelvocat

test:
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DZELVO_SANITIZE=ON
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DZELVO_BUILD_TESTS=OFF
	cmake --build $(BENCH) -j $(JOBS)
	$(BENCH)/bench/zelvo_bench

clean:
	rm -rf build

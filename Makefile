# Two commands set everything up: `make run` starts the program on the sample library,
# `make test` builds the sanitizer build and runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug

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

clean:
	rm -rf build

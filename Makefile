# Entry points: make run, make test, make build, make bench.
SHELL := /bin/bash
BUILD := build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps web demo-video build host test test-layers test-web test-devserver test-browser test-host test-host-asan test-fuzz test-desktop run bench clean

all: build

deps:
	@bash scripts/install-deps.sh

web: deps
	npm --prefix web run build

# The stand-in's demo match video is encoded once here; every seeded data folder copies it.
demo-video: deps
	npm --prefix devserver run --silent demo-video

# The web UI first: the host compiles its build output into the binary.
build: web host demo-video

host: deps
	cmake -S host -B $(BUILD)/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRS_AUTOMATION=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/host -j $(JOBS)

test: build test-layers test-web test-devserver test-host-asan test-fuzz test-host test-browser test-desktop
	@echo "All suites passed."

# Lint (types, hooks, import direction between app, features and core), no
# import cycles, then the unit tests.
test-web: deps
	npm --prefix web run lint
	npm --prefix web run cycles
	npm --prefix web test

# Import checks: no cycles, and each stand-in folder imports only the layers below it.
test-devserver: deps
	npm --prefix devserver run typecheck
	npm --prefix devserver run check:imports
	npm --prefix devserver test

# The folders of host/src include one another in one direction only.
test-layers:
	python3 host/tools/check_layers_test.py
	python3 host/tools/check_layers.py host/src

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-host-asan: deps
	cmake -S host -B $(BUILD)/host-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRS_SANITIZE=ON -DRS_BUILD_APP=OFF >/dev/null
	cmake --build $(BUILD)/host-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(BUILD)/host-asan --output-on-failure -j $(JOBS)

# Each parser fuzzer runs briefly on every test run; longer runs: FUZZ_SECONDS=600.
FUZZ_SECONDS ?= 10
test-fuzz: deps
	CC=clang CXX=clang++ cmake -S host -B $(BUILD)/host-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRS_FUZZ=ON -DRS_BUILD_APP=OFF -DRS_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BUILD)/host-fuzz -j $(JOBS)
	@bash scripts/run-fuzzers.sh $(BUILD)/host-fuzz host/tests/fuzz $(FUZZ_SECONDS)

# Unit tests plus the real GTK window, under a virtual display.
test-host: build
	xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir $(BUILD)/host --output-on-failure

# End-to-end suites run one file at a time: each starts its own stand-in on the
# port the web build points at.
test-browser: build
	node --test --test-concurrency=1 e2e/browser/

test-desktop: build
	xvfb-run -a -s "-screen 0 1600x1000x24" node --test --test-concurrency=1 e2e/desktop/

run: build
	@bash scripts/run.sh

bench: build
	@bash bench/run.sh

clean:
	rm -rf $(BUILD) web/dist

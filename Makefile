# The two commands of the README: `make test` and `make run`.
BUILD    ?= build
RELEASE  ?= build-release
FUZZ     ?= build-fuzz
CLANG    ?= build-clang
DEBUG    ?= build-debug
RELTESTS ?= build-release-tests
JOBS     ?= $(shell nproc)
# Seconds each fuzz target runs in `make fuzz` and `make fuzz-smoke`;
# FUZZ_RUNS=N (the environment) also stops a target after N inputs. CI's
# short pass is the test build's fuzz_pass_* tests (fuzz/short_pass_main.cpp).
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: all bootstrap configure build test test-debug test-release test-clang run release bench edit-property clean fuzz-build fuzz fuzz-check fuzz-smoke fuzz-seeds

all: build

bootstrap:
	@tools/bootstrap

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAVO_SANITIZE=ON

configure: bootstrap $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests in the other build types, each in a folder of its own: a
# Debug build without sanitizers (the plain allocator, no inlining) and an
# optimised build with its tests. Not part of .ci/run, which has time for one
# build; run them by hand before a change that touches memory or layout.
test-debug: bootstrap
	@[ -f $(DEBUG)/build.ninja ] || cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEBUG) -j $(JOBS)
	ctest --test-dir $(DEBUG) --output-on-failure -j $(JOBS)

test-release: bootstrap
	@[ -f $(RELTESTS)/build.ninja ] || cmake -S . -B $(RELTESTS) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVO_TESTS=ON
	cmake --build $(RELTESTS) -j $(JOBS)
	ctest --test-dir $(RELTESTS) --output-on-failure -j $(JOBS)

# The same sanitized build and tests with clang, whose sanitizers also catch
# what g++'s do not see the same way. Not part of .ci/run: a second cold build
# would not fit its time.
test-clang:
	@tools/bootstrap --fuzz
	@[ -f $(CLANG)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(CLANG) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Debug -DMAVO_SANITIZE=ON
	cmake --build $(CLANG) -j $(JOBS)
	ctest --test-dir $(CLANG) --output-on-failure -j $(JOBS)

run: build
	tools/run-sample $(BUILD)

# Random edits through the automation members, checked after each round by
# undo-all, redo-all and a save and reload (host/tests/data/edit_property.lua);
# the tests run a few seeds. SEEDS, ROUNDS and STEPS choose how many.
SEEDS ?= $(shell seq 1 200)
ROUNDS ?= 4
STEPS ?= 150
edit-property: build
	@home=$$(mktemp -d); export MAVO_HOME=$$home; $(BUILD)/bin/mavo register >/dev/null && \
	for s in $(SEEDS); do \
	  r=$$(cd host/tests/data && SEED=$$s ROUNDS=$(ROUNDS) STEPS=$(STEPS) OUT=$$home $(abspath $(BUILD))/bin/mavo script edit_property.lua | tail -1); \
	  echo "seed $$s: $$r"; [ "$$r" = ok ] || fail=1; \
	done; rm -rf $$home; [ -z "$$fail" ]

# The optimised program for real work (build-release/bin/mavo); the benchmarks
# share its build folder.
release: bootstrap
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVO_TESTS=OFF -DMAVO_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS) --target mavo ovmavo

bench: release
	cmake --build $(RELEASE) -j $(JOBS)
	@[ -s $(RELEASE)/ja-corpus.txt ] || tools/make-ja-corpus.sh $(RELEASE)/ja-corpus.txt
	@for b in $(RELEASE)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done; true

# The libFuzzer targets (fuzz/), in a clang build of their own; `make test`
# keeps g++. fuzz-check builds them and replays the checked-in corpora.
fuzz-build:
	@tools/bootstrap --fuzz
	@[ -f $(FUZZ)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Debug -DMAVO_FUZZ=ON -DMAVO_TESTS=OFF
	cmake --build $(FUZZ) -j $(JOBS)

fuzz: fuzz-build
	tools/fuzz run $(FUZZ) $(FUZZ_SECONDS)

fuzz-check: fuzz-build
	tools/fuzz check $(FUZZ)

# CI's short pass: every target from its seeds for a few seconds; any
# finding fails it.
fuzz-smoke: fuzz-build
	tools/fuzz smoke $(FUZZ) $(FUZZ_SMOKE_SECONDS)

fuzz-seeds: fuzz-build
	tools/fuzz seeds $(FUZZ)

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZ) $(CLANG) $(DEBUG) $(RELTESTS)

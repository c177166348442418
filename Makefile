# The two commands of the README: `make test` and `make run`.
BUILD    ?= build
RELEASE  ?= build-release
JOBS     ?= $(shell nproc)

.PHONY: all bootstrap configure build test run bench clean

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

run: build
	tools/run-sample $(BUILD)

bench: bootstrap
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVO_TESTS=OFF -DMAVO_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS)
	@[ -s $(RELEASE)/ja-corpus.txt ] || tools/make-ja-corpus.sh $(RELEASE)/ja-corpus.txt
	@for b in $(RELEASE)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(RELEASE)

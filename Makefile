# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
FRAMES ?=
ARGS ?=

.PHONY: deps configure build run test build-asan test-asan bench fuzz clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The game, its drawn content and the benchmarks; the tests are built and run once, under
# the sanitizers (test: below). A folder configured by hand still builds its tests with
# `cmake --build`.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: build
	./scripts/run-game.sh $(BUILD)/src/diner $(ARGS)

# Every test, under AddressSanitizer and UndefinedBehaviorSanitizer, beside a built game.
test: build test-asan

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer, at -O1 (the tests run
# several times faster than unoptimised; line tables are enough for the reports). Only
# the libraries, the game and the tests: the drawings are read from $(BUILD). Built with
# clang and instrumented for libFuzzer as well, so that the fuzzers
# (scripts/fuzz-level-*.sh with FUZZ_BUILD=$(BUILD_ASAN)) link in the same folder instead
# of building the game again.
SANITIZER_CXX ?= $(shell command -v clang++-14 || command -v clang++)
SANITIZER_CC ?= $(shell command -v clang-14 || command -v clang)

build-asan: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target generated_content
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DCMAKE_CXX_COMPILER="$(SANITIZER_CXX)" -DCMAKE_C_COMPILER="$(SANITIZER_CC)" \
	  -DDINER_FUZZ=ON -DDINER_BUILD_BENCH=OFF -DDINER_BUILD_TOOLS=OFF \
	  -DDINER_GENERATED_CONTENT_DIR="$(abspath $(BUILD))/content"
	cmake --build $(BUILD_ASAN) -j $(JOBS)

test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)

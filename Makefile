# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
FRAMES ?=
ARGS ?=

.PHONY: deps configure build run test content build-asan test-asan bench fuzz clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The game, its drawn content and the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: build
	./scripts/run-game.sh $(BUILD)/src/diner $(ARGS)

# Every test, in the game's own build. TEST_BUILD_JOBS: the compile jobs of the tests'
# build (CI gives the sanitizer build beside it the larger share).
TEST_BUILD_JOBS ?= $(JOBS)
test: build
	cmake --build $(BUILD) -j $(TEST_BUILD_JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer: every test program, or
# only those TESTS names (`make test-asan TESTS="engine_tests app_tests"`). The engine at
# -O1; the game's libraries and the tests' own sources unoptimised, which halves their
# compile and leaves the tests' runs at a few minutes. Line tables are enough for the reports.
# Only the libraries, the game and the tests: the drawings are read from $(BUILD). Built
# with clang, the board's rules instrumented for libFuzzer as well, so that the fuzzers
# (scripts/fuzz-level-*.sh with FUZZ_BUILD=$(BUILD_ASAN)) link in the same folder instead
# of building the game again.
SANITIZER_CXX ?= $(shell command -v clang++-14 || command -v clang++)
SANITIZER_CC ?= $(shell command -v clang-14 || command -v clang)
SANITIZER_LIBRARY_FLAGS ?= -O0;-g1
TESTS ?=
empty :=
space := $(empty) $(empty)

# The drawings, which the sanitizer build reads from the game's build.
content: configure
	cmake --build $(BUILD) -j $(JOBS) --target generated_content

build-asan: content
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DCMAKE_CXX_COMPILER="$(SANITIZER_CXX)" -DCMAKE_C_COMPILER="$(SANITIZER_CC)" \
	  -DDINER_FUZZ=ON -DDINER_TEST_TIMEOUT_SCALE=4 -DDINER_BUILD_BENCH=OFF -DDINER_BUILD_TOOLS=OFF -DDINER_TESTS_DEBUG_CXX_FLAGS="-O0;-g1" \
	  -DDINER_DEBUG_LIBRARY_CXX_FLAGS="$(SANITIZER_LIBRARY_FLAGS)" \
	  -DDINER_GENERATED_CONTENT_DIR="$(abspath $(BUILD))/content"
	cmake --build $(BUILD_ASAN) -j $(JOBS) $(if $(TESTS),--target $(TESTS))

test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) $(if $(TESTS),-L '^($(subst $(space),|,$(strip $(TESTS))))$$')

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)

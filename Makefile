# The two set-up commands: `make demo` and `make test`. Both install missing
# packages, configure and build first.
#   DORV_TESTDATA_DIR=<folder>  also runs the conformance suites (skipped without it)
#   DORV_WERROR=ON              makes compiler warnings errors (CI)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DORV := $(BUILD_DIR)/dorv
BENCH_FLAGS ?=
PREFIX ?= /usr/local
# `make fuzz`: how long, and where the sanitizer build and the inputs it finds go.
FUZZ_SECONDS ?= 180
FUZZ_BUILD_DIR := build-asan-ubsan
FUZZ_FLAGS ?=

# Settings given in the environment or on the command line reach the cache.
CACHE_FLAGS := $(if $(DORV_TESTDATA_DIR),-DDORV_TESTDATA_DIR=$(DORV_TESTDATA_DIR)) \
               $(if $(DORV_WERROR),-DDORV_WERROR=$(DORV_WERROR))

.PHONY: all deps configure build test demo bench install fuzz check-format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset release -B $(BUILD_DIR) $(CACHE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@grep -q '^DORV_TESTDATA_DIR:PATH=.' $(BUILD_DIR)/CMakeCache.txt || [ -n "$$DORV_TESTDATA_DIR" ] || \
	  echo "The conformance suites were skipped: DORV_TESTDATA_DIR=<folder holding json-schema-test-suite/ and yaml-test-suite/> make test runs them."

demo: build
	@bash scripts/demo.sh $(DORV)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Generates models of about 1,000, 10,000 and 100,000 documents and times lint on them.
bench: build
	@cmake --build $(BUILD_DIR) --target dorv_bench dorv_bench_phases -j $(JOBS)
	@$(BUILD_DIR)/bench/bench-lint $(BENCH_FLAGS)

# Fuzzes the whole pipeline for FUZZ_SECONDS from the committed corpus, in the
# asan-ubsan build (clang); see fuzz/README.md.
fuzz:
	@bash scripts/install-deps.sh ci
	@cmake --preset asan-ubsan $(CACHE_FLAGS) > /dev/null
	@cmake --build $(FUZZ_BUILD_DIR) --target dorv_fuzz_model -j $(JOBS)
	@bash fuzz/run.sh $(FUZZ_BUILD_DIR)/fuzz/fuzz-model $(FUZZ_SECONDS) $(FUZZ_FLAGS)

# Fails when a C++ file under src, tests, bench or fuzz differs from .clang-format.
check-format:
	@bash scripts/install-deps.sh ci
	@git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
	  | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR)

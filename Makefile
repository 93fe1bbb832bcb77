# The two set-up commands: `make demo` and `make test`. Both install missing
# packages, configure and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DORV := $(BUILD_DIR)/dorv
BENCH_FLAGS ?=

.PHONY: all deps configure build test demo bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

demo: build
	@bash scripts/demo.sh $(DORV)

# Generates models of about 1,000, 10,000 and 100,000 documents and times lint on them.
bench: build
	@cmake --build $(BUILD_DIR) --target dorv_bench dorv_bench_phases -j $(JOBS)
	@$(BUILD_DIR)/bench/bench-lint $(BENCH_FLAGS)

clean:
	rm -rf $(BUILD_DIR)

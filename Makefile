# The two set-up commands: `make demo` and `make test`. Both install missing
# packages, configure and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DORV := $(BUILD_DIR)/dorv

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

clean:
	rm -rf $(BUILD_DIR)

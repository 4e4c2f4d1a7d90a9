# The two everyday commands: `make run` starts the program, `make test` builds and passes the tests.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1600x1200x24"

.PHONY: all deps configure build test bench run clean

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && LC_ALL=C.UTF-8 $(XVFB) ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; LC_ALL=C.UTF-8 $$b; done

run: build
	cd $(BUILD_DIR) && LC_ALL=C.UTF-8 ./corvanta

clean:
	rm -rf $(BUILD_DIR)

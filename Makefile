# The two everyday commands: `make run` starts the program, `make test` builds and passes the tests.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1600x1200x24"
# The GUI tests run with a window manager on the virtual display, as a desktop shows windows.
WITH_WM := bash $(CURDIR)/scripts/with-wm.sh

.PHONY: all deps configure build test bench run clean fuzz

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && LC_ALL=C.UTF-8 $(XVFB) $(WITH_WM) ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; LC_ALL=C.UTF-8 $$b; done

run: build
	cd $(BUILD_DIR) && LC_ALL=C.UTF-8 ./corvanta

clean:
	rm -rf $(BUILD_DIR)

# The readers' fuzz targets (clang and libFuzzer only; not part of `make test`): an instrumented build of its
# own, first inputs from the program's writers, then each target for FUZZ_SECONDS, FUZZ_JOBS at a time. What a
# target finds is left in $(FUZZ_BUILD_DIR)/findings/<target>/.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
FUZZ_CXX := $(shell command -v clang++-14 || command -v clang++)
FUZZ_CC := $(shell command -v clang-14 || command -v clang)
FUZZ_TARGETS := drill show canvas settings form flag drum uniform prop json showarchive tga precheck

fuzz:
	@if [ -z "$(FUZZ_CXX)" ]; then echo "make fuzz: clang is not installed; nothing to do"; exit 0; fi; \
	set -e; \
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_FUZZ=ON; \
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS); \
	./$(FUZZ_BUILD_DIR)/fuzz/fuzz_seeds $(FUZZ_BUILD_DIR)/corpus; \
	for t in $(FUZZ_TARGETS); do mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$t $(FUZZ_BUILD_DIR)/findings/$$t; done; \
	echo $(FUZZ_TARGETS) | tr ' ' '\n' | xargs -P $(FUZZ_JOBS) -I{} sh -c \
	  'cd $(FUZZ_BUILD_DIR)/findings/{} && ASAN_OPTIONS=detect_leaks=0 ../../fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=10 -rss_limit_mb=3072 -max_len=65536 ../../corpus/{} > ../{}.log 2>&1 || echo "fuzz_{}: found something, see $(FUZZ_BUILD_DIR)/findings/{}"'

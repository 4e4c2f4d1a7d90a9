# The two everyday commands: `make run` starts the program, `make test` builds and passes the tests.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# The tests' virtual display. An X server resets when its last client leaves, and refuses the clients that connect
# meanwhile: with tests starting and ending all the time, one would now and then fail to open the display.
XVFB := xvfb-run -a -s "-screen 0 1600x1200x24 -noreset"
# The suite runs with a window manager on that display, as every desktop has one: a top-level window is shown only
# once the manager has framed it, and maximising is the manager's to apply.
WITH_WM := bash $(CURDIR)/scripts/with-wm.sh

.PHONY: all deps configure build test test-desktop bench run clean fuzz sanitize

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

# The name the desktop run had before it became `make test`.
test-desktop: test

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; LC_ALL=C.UTF-8 $$b; done

run: build
	cd $(BUILD_DIR) && LC_ALL=C.UTF-8 ./corvanta

clean:
	rm -rf $(BUILD_DIR)

# The program and its tests under AddressSanitizer and UBSan, in a build tree of its own; the suite as `make test`
# runs it, SANITIZE_JOBS tests at a time (an instrumented GUI test takes several hundred megabytes). Line tables
# only (-g1): the reports name lines, the tree stays small. SANITIZE_LEAKS=1 adds LeakSanitizer, with the leaks
# of the libraries the program cannot change suppressed in scripts/sanitize/lsan.supp; the tools the build runs
# (the asset generators) never check for leaks.
SANITIZE_BUILD_DIR ?= build-sanitize
SANITIZE_JOBS ?= 6
SANITIZE_LEAKS ?= 0
SANITIZE_ENV := UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
SANITIZE_TEST_ENV := $(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=$(SANITIZE_LEAKS) \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/sanitize/lsan.supp:print_suppressions=0

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
	$(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=0 cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && LC_ALL=C.UTF-8 $(SANITIZE_TEST_ENV) $(XVFB) $(WITH_WM) ctest --output-on-failure \
	  -j $(SANITIZE_JOBS)

# The readers' fuzz targets (clang and libFuzzer only; not part of `make test`): an instrumented build of its
# own, first inputs from the program's writers and the files that once broke a reader, then each target for FUZZ_SECONDS, FUZZ_JOBS at a time, in each
# of FUZZ_MODES: "inprocess" (the reader parses in the fuzzer's process, the sanitizers see it) and "isolated"
# (as the program runs it, through the reading child). What a target finds is left in
# $(FUZZ_BUILD_DIR)/findings/<mode>/<target>/.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
FUZZ_MODES ?= inprocess isolated
FUZZ_CXX := $(shell command -v clang++-14 || command -v clang++)
FUZZ_CC := $(shell command -v clang-14 || command -v clang)
FUZZ_TARGETS := drill show canvas settings form flag drum uniform prop propfile json showarchive tga precheck \
  plainblock replies services writtendrills uniprofile catalogue

fuzz:
	@if [ -z "$(FUZZ_CXX)" ]; then echo "make fuzz: clang is not installed; nothing to do"; exit 0; fi; \
	set -e; \
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_FUZZ=ON; \
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS); \
	./$(FUZZ_BUILD_DIR)/fuzz/fuzz_seeds $(FUZZ_BUILD_DIR)/corpus; \
	for r in drill show canvas form settings; do cp tests/fixtures/hostile/$$r/* $(FUZZ_BUILD_DIR)/corpus/$$r/; done; \
	cp tests/fixtures/hostile/prop/* $(FUZZ_BUILD_DIR)/corpus/propfile/; \
	for m in $(FUZZ_MODES); do for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$t $(FUZZ_BUILD_DIR)/findings/$$m/$$t; \
	  echo "$$m $$t"; done; done | xargs -P $(FUZZ_JOBS) -L 1 sh -c \
	  'cd $(FUZZ_BUILD_DIR)/findings/$$0/$$1 && CORVANTA_FUZZ_MODE=$$0 \
	  ASAN_OPTIONS=detect_leaks=0 \
	  ../../../fuzz/fuzz_$$1 -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=3072 -max_len=65536 \
	  ../../../corpus/$$1 > ../$$1.log 2>&1 || echo "fuzz_$$1 ($$0): found something, see $(FUZZ_BUILD_DIR)/findings/$$0/$$1"'

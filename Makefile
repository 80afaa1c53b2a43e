# The README's two commands. Everything else is CMake (see CMakePresets.json).
JOBS ?= $(shell nproc)
# Tests and headless screenshots want a display; without one we bring up a virtual one.
# (The quotes are make's own text here: passed through $(shell echo ...) they would be
# lost and xvfb-run would take "0" for the command.)
XRUN := $(if $(DISPLAY),,$(if $(shell command -v xvfb-run 2>/dev/null),xvfb-run -a -s "-screen 0 1280x1024x24"))
# Under the test command a screenshot test that finds no OpenGL fails instead of skipping.
TEST_ENV := ANTLINE_REQUIRE_GL=1
# ThreadSanitizer cannot map its shadow memory under the widest address randomisation of
# some kernels; its tests run with randomisation off.
NO_ASLR := $(shell setarch $$(uname -m) -R true >/dev/null 2>&1 && echo setarch $$(uname -m) -R)

.PHONY: play test deps build-game build-release build-debug build-sanitize build-levels bench sounds icons previews fuzz clean format format-check

deps:
	@./scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

# The level simulations, optimised: only what their test program needs.
build-levels: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target antline_level_tests

# ThreadSanitizer: its test binary holds only the tests whose work crosses threads.
build-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target antline_tests

# Only the game itself: `make play` does not wait for the tests and the benchmarks.
build-game: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target antline

# With a display: the game window. Without one: a short headless demo that prints what
# happened (scenes, level, profile), played on a data folder of its own that is thrown
# away afterwards, so the player's progress is never touched by it.
play: build-game
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  ./build/release/antline $(ARGS); \
	else \
	  echo "No display: running a short headless demo on a temporary data folder."; \
	  demo=$$(mktemp -d) && \
	  ./build/release/antline --headless --data-dir "$$demo" --seconds 10 $(ARGS); \
	  status=$$?; rm -rf "$$demo"; exit $$status; \
	fi

test: format-check include-check build-debug
	cd build/debug && $(TEST_ENV) $(XRUN) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory build-levels
	cd build/release && ctest --output-on-failure -j $(JOBS) -L levels
	@$(MAKE) --no-print-directory build-sanitize
	cd build/sanitize && $(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 $(XRUN) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory build-tsan
	cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(NO_ASLR) $(XRUN) ctest --output-on-failure -j $(JOBS)

bench: build-release
	@for b in build/release/bench_*; do [ -x "$$b" ] && "$$b"; done

# Renders every clip of the sound bank (src/content/sounds/) into assets/Sounds/.
sounds: build-release
	@./build/release/make_sounds

# Draws the flags and the mission icons (src/content/art/) into assets/flags/ and
# assets/MissionIcons/.
icons: build-release
	@./build/release/make_icons

# Renders the preview image of every skin and arena (src/content/preview_studio.h) into
# assets/Skins/Preview/ and assets/Arenas/Preview/, with the game's renderer.
previews: build-release
	@$(XRUN) ./build/release/capture_previews

# Each fuzz target (fuzz/targets/*.cpp) for FUZZ_SECONDS under libFuzzer with ASan and
# UBSan, from its seed corpus (fuzz/corpus/<target>/) plus what earlier runs found
# (build/fuzz/corpus/<target>/). A crash stops with the input in build/fuzz/crashes/<target>/:
# fix it and keep the input in fuzz/crashes/<target>/, which `make test` replays.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(basename $(notdir $(wildcard fuzz/targets/*.cpp)))
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/crashes/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  ./build/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/$$t/ \
	    build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build

# Every C++ file of ours matches .clang-format; `make format` rewrites them in place.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES)

# Includes point down the module table (scripts/include-rules.txt): see docs/architecture.md.
include-check:
	@python3 scripts/check-includes

format: deps
	@clang-format -i $(FORMAT_FILES)

# The README's two commands. Everything else is CMake (see CMakePresets.json).
JOBS ?= $(shell nproc)
# Tests and headless screenshots want a display; without one we bring up a virtual one.
XRUN := $(if $(DISPLAY),,$(shell command -v xvfb-run >/dev/null 2>&1 && echo xvfb-run -a -s "-screen 0 1280x1024x24"))
# ThreadSanitizer cannot map its shadow memory under the widest address randomisation of
# some kernels; its tests run with randomisation off.
NO_ASLR := $(shell setarch $$(uname -m) -R true >/dev/null 2>&1 && echo setarch $$(uname -m) -R)

.PHONY: play test deps build-release build-debug build-sanitize bench sounds icons clean format format-check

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

# ThreadSanitizer: its test binary holds only the tests whose work crosses threads.
build-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target antline_tests

# With a display: the game window. Without one: a short headless session that prints
# what happened (scenes, level, profile).
play: build-release
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  ./build/release/antline $(ARGS); \
	else \
	  echo "No display: running a short headless session."; \
	  ./build/release/antline --headless --seconds 10 $(ARGS); \
	fi

test: format-check build-debug
	cd build/debug && $(XRUN) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory build-sanitize
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 $(XRUN) ctest --output-on-failure -j $(JOBS)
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

clean:
	rm -rf build

# Every C++ file of ours matches .clang-format; `make format` rewrites them in place.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools -name '*.cpp' -o -name '*.h')

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES)

format: deps
	@clang-format -i $(FORMAT_FILES)

JOBS ?= $(shell nproc)
# Extra options for the game, after make's own: a later option wins, e.g. make play PLAY_ARGS="--seconds 60 --seed 7".
PLAY_ARGS ?=

.PHONY: play test bench deps clean

deps:
	@bash scripts/install-deps.sh

build/release/build.ninja: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build/debug/build.ninja: deps
	@cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASEWORK_SANITIZE=ON -DCASEWORK_WERROR=ON >/dev/null

play: build/release/build.ninja
	@cmake --build build/release -j $(JOBS) --target casework
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/game/casework $(PLAY_ARGS); \
	else ./build/release/game/casework --headless $(PLAY_ARGS); fi

test: build/debug/build.ninja
	@cmake --build build/debug -j $(JOBS)
	@cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: build/release/build.ninja
	@bash scripts/install-deps.sh bench
	@cmake -S . -B build/release >/dev/null
	@cmake --build build/release -j $(JOBS) --target engine_bench
	@./build/release/bench/engine_bench

clean:
	rm -rf build

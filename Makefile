JOBS ?= $(shell nproc)
# Extra options for the game, after make's own: a later option wins, e.g. make play PLAY_ARGS="--seconds 60 --seed 7".
PLAY_ARGS ?=
# Seconds each fuzz target runs for in `make fuzz`.
SECONDS ?= 60
FUZZ_TARGETS := save_file preferences settings_snapshot remote_config_file remote_config_value

.PHONY: play test bench fuzz deps clean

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
	@cmake --build build/release -j $(JOBS) --target engine_bench scene_bench
	@./build/release/bench/engine_bench
	@for n in 1000 10000 100000; do \
		./build/release/bench/scene_bench --n=$$n || exit 1; \
		./build/release/bench/scene_bench --n=$$n --tweens || exit 1; \
	done

# libFuzzer with clang in its own build folder; new inputs go to build/fuzz/corpus/<target>, the seeds
# in fuzz/corpus/<target> are only read. A crash leaves its input in build/fuzz/artifacts/.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DCASEWORK_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@mkdir -p build/fuzz/artifacts
	@for t in $(FUZZ_TARGETS); do \
		echo "fuzz $$t for $(SECONDS) s"; \
		mkdir -p build/fuzz/corpus/$$t; \
		./build/fuzz/fuzz/fuzz_$$t build/fuzz/corpus/$$t fuzz/corpus/$$t -max_total_time=$(SECONDS) \
			-artifact_prefix=build/fuzz/artifacts/$$t- -print_final_stats=1 || exit 1; \
	done

clean:
	rm -rf build

# make play: build the game (Release) and start it.   make test: build and run every test.
BUILD_RELEASE := build/release
BUILD_TEST := build/test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build fuzz clean bench

deps:
	@bash scripts/install_deps.sh

build: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) --target torvanex -j $(JOBS)

play: build
	@$(BUILD_RELEASE)/torvanex $(ARGS)

test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

# The fuzzers (clang with libFuzzer), each for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/install_deps.sh --fuzz
	@CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DTORVANEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/fuzz --target screen_model_fuzz number_format_fuzz read_number_fuzz
	@for f in screen_model_fuzz number_format_fuzz read_number_fuzz; do \
	  mkdir -p build/fuzz/corpus/$$f && build/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/$$f || exit 1; \
	done

clean:
	rm -rf build

# The benchmarks, each against BASE (a torvanex built from an older checkout) when it is given.
bench: build
	@for b in idle_cpu frame_writes key_latency years_per_second start_time; do \
	  echo "== $$b"; BASE=$(BASE) bash bench/$$b.sh || exit 1; \
	done

# make play: build the game (Release) and start it.   make test: build and run every test.
BUILD_RELEASE := build/release
BUILD_TEST := build/test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build clean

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

clean:
	rm -rf build

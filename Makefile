# make play: build the game (Release) and start it in saves/.   make test: build and run every test.
# make web: build the game and its web server (Release) and serve it at http://127.0.0.1:8080/.
# make cluster: three such servers behind HAProxy at http://127.0.0.1:8080/.
# make fuzz: run every fuzzer (FUZZ_SECONDS each).   make soak: many more scripted games under the
# sanitizers.   make deb: the Debian package.   make install / make uninstall.
BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_SANITIZE := build/sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOAK_GAMES ?= 20000
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: play test deps game-deps web-deps build sanitize soak deb install install-built uninstall fuzz clean bench web cluster

# Everything the tests need; game-deps only what building the game needs (no GoogleTest).
deps:
	@bash scripts/install_deps.sh

game-deps:
	@bash scripts/install_deps.sh --game-only

# What serving the game in a browser needs: the game's, Boost, Node and the page's own packages.
web-deps:
	@bash scripts/install_deps.sh --web

build: game-deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) --target torvanex -j $(JOBS)

# The game plays in saves/, which git ignores, so that its saved games stay out of the tree.
play: build
	@mkdir -p saves
	@cd saves && ../$(BUILD_RELEASE)/torvanex $(ARGS)

# The server on WEB_LISTEN, with the players' saved games in web-data/ (which git ignores).
WEB_LISTEN ?= 127.0.0.1:8080
web: web-deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) --target torvanex torvanex-web -j $(JOBS)
	@$(BUILD_RELEASE)/torvanex-web --listen $(WEB_LISTEN) --data web-data $(ARGS)

# Three servers at 127.0.0.1:8081-8083 sharing web-data/, behind HAProxy at 127.0.0.1:8080
# (packaging/haproxy.cfg); ARGS go to every server.
cluster: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) --target torvanex torvanex-web -j $(JOBS)
	@bash scripts/cluster.sh $(BUILD_RELEASE) $(ARGS)

test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@cd $(BUILD_SANITIZE) && ctest --output-on-failure -L soak

# The game built with AddressSanitizer and UndefinedBehaviorSanitizer, for the soak.
sanitize: deps
	@cmake -S . -B $(BUILD_SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANEX_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SANITIZE) --target torvanex -j $(JOBS)

# SOAK_GAMES scripted games of the sanitized game, every run searched for leaks too.
soak: sanitize
	@python3 scripts/soak.py --binary $(BUILD_SANITIZE)/torvanex --games $(SOAK_GAMES) --jobs $(JOBS)

# build/release/torvanex_VERSION_ARCH.deb, from the Release build and the same install rules.
deb: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@cd $(BUILD_RELEASE) && cpack -G DEB | sed -n 's/^CPack: - package: //p'

# The Release programs to $(DESTDIR)$(PREFIX)/games, their pages and files under .../share;
# install-built installs what $(BUILD_RELEASE) holds, without building it.
install: build
	@cmake --build $(BUILD_RELEASE) --target install_files -j $(JOBS)
	@$(MAKE) --no-print-directory install-built

install-built:
	@bash scripts/install_tree.sh install "$(BUILD_RELEASE)" "$(DESTDIR)" "$(PREFIX)"

# Takes away what make install put in place, and the folders it made once they are empty.
uninstall:
	@bash scripts/install_tree.sh uninstall "$(DESTDIR)" "$(PREFIX)"

# The fuzzers (clang with libFuzzer), each for FUZZ_SECONDS: every fuzz/NAME_fuzz.cpp, starting
# from the seeds in fuzz/corpus/NAME when there are any. What they find is kept in build/fuzz.
FUZZ_SECONDS ?= 60
FUZZERS := $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp)))
fuzz:
	@bash scripts/install_deps.sh --fuzz
	@CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DTORVANEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(FUZZERS)
	@for f in $(FUZZERS); do \
	  seeds=fuzz/corpus/$${f%_fuzz}; [ -d $$seeds ] || seeds=; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  mkdir -p build/fuzz/corpus/$$f && \
	  build/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=1024 \
	    -artifact_prefix=build/fuzz/$$f- build/fuzz/corpus/$$f $$seeds 2>build/fuzz/$$f.log \
	    || { tail -n 40 build/fuzz/$$f.log; exit 1; }; \
	  tail -n 1 build/fuzz/$$f.log; \
	done

clean:
	rm -rf build

# The benchmarks, each against BASE (a torvanex built from an older checkout) when it is given.
bench: deps build
	@for b in idle_cpu frame_writes key_latency years_per_second start_time page_timing resume_time; do \
	  echo "== $$b"; BASE=$(BASE) bash bench/$$b.sh || exit 1; \
	done

# The whole set-up: `make run` and `make test`. See README.md.
BUILD      ?= build
CMAKE_ARGS ?=
ARGS       ?=
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test translations format format-check tidy package package-check bench fuzz fuzz-configure clang-check screenshots clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the program once it exists; until then the command-line tool.
run: build
	@if [ -x $(BUILD)/bin/tavrin ]; then exec $(BUILD)/bin/tavrin $(ARGS); \
	elif [ -x $(BUILD)/bin/tavrin-cli ]; then exec $(BUILD)/bin/tavrin-cli $(ARGS); \
	else echo "Built everything; there is no program to start yet."; fi

# Every test; the Debian packages made from that build and checked (lintian,
# desktop-file-validate, appstreamcli, the programs run from the unpacked
# packages); then every test again in a sanitizer build (ASan + UBSan).
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
test: build format-check
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory package-check
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DTAVRIN_SANITIZE=ON -DTAVRIN_BUILD_BENCH=OFF $(CMAKE_ARGS) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory clang-check
	@$(MAKE) --no-print-directory tidy

# Refreshes translations/tavrin_*.ts from the sources (lupdate); the build
# turns them into the .qm files the program loads.
translations: configure
	@cmake --build $(BUILD) --target update_translations

# Every C and C++ source laid out by clang-format (.clang-format); the check
# fails on a file that is not, and `make format` lays it out.
format:
	@scripts/format.sh

format-check: deps
	@scripts/format.sh --check || { echo "format-check: run 'make format' (clang-format 14)"; exit 1; }

# clang-tidy's bug-prone and naming checks (.clang-tidy) over the program's
# own sources; any finding fails. make test runs it last.
tidy: build
	@scripts/tidy.sh $(BUILD)

# The Debian packages of the build in $(BUILD): $(BUILD)/tavrin_VERSION_ARCH.deb
# and $(BUILD)/tavrin-dev_VERSION_ARCH.deb (README.md, Install).
package: build
	@rm -f $(BUILD)/tavrin_*.deb $(BUILD)/tavrin-dev_*.deb
	@cd $(BUILD) && cpack -G DEB

package-check: package
	@scripts/check-package.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; done

# The README's screenshots, taken on an Xvfb of their own from a real module
# (Wine's shell32.dll by default): docs/screenshots/*.png, and the Options
# and Icon properties dialogs in German (*-de.png).
SCREENSHOT_MODULE ?= /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll
SCREENSHOT_ICON   ?= 16
screenshots: configure
	@cmake --build $(BUILD) --target tavrin-readme-screenshots
	@mkdir -p docs/screenshots
	@sh tests/support/run_on_xvfb.sh $(BUILD)/bin/tavrin-readme-screenshots $(SCREENSHOT_MODULE) docs/screenshots $(SCREENSHOT_ICON)
	@LANGUAGE=de sh tests/support/run_on_xvfb.sh $(BUILD)/bin/tavrin-readme-screenshots $(SCREENSHOT_MODULE) docs/screenshots $(SCREENSHOT_ICON)

# libFuzzer campaign: every target for FUZZ_SECONDS, growing its corpus in
# fuzz/corpus/<target> (minimised afterwards); crashes land in
# $(FUZZ_BUILD)/crashes. FUZZ_TARGETS limits the run to some targets. Only
# the fuzz programs and the libraries they link are built.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CONFIG  = CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTAVRIN_FUZZ=ON \
	  -DTAVRIN_BUILD_BENCH=OFF -DTAVRIN_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null
fuzz-configure:
	@scripts/install-deps.sh fuzz
	@$(FUZZ_CONFIG)

fuzz: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@mkdir -p $(FUZZ_BUILD)/crashes
	@for f in $(or $(addprefix $(FUZZ_BUILD)/bin/,$(FUZZ_TARGETS)),$(FUZZ_BUILD)/bin/fuzz_*); do n=$$(basename $$f); mkdir -p fuzz/corpus/$$n; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$n- fuzz/corpus/$$n || exit 1; \
	  rm -rf $(FUZZ_BUILD)/min/$$n && mkdir -p $(FUZZ_BUILD)/min/$$n && \
	  $$f -merge=1 $(FUZZ_BUILD)/min/$$n fuzz/corpus/$$n > /dev/null 2>&1 && \
	  rm -rf fuzz/corpus/$$n && cp -r $(FUZZ_BUILD)/min/$$n fuzz/corpus/$$n; done

# The whole tree as clang compiles it (its own warnings, -Werror under CI),
# in the fuzz build's configuration; then every libFuzzer program runs each
# input of its corpus once, so the clang build is exercised as well.
clang-check: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/bin/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f); \
	  find fuzz/corpus/$$n -type f -print0 | xargs -0 -r -n 200 env QT_QPA_PLATFORM=offscreen $$f -rss_limit_mb=2048 -timeout=30 > $(FUZZ_BUILD)/$$n.replay.log 2>&1 \
	    || { tail -n 40 $(FUZZ_BUILD)/$$n.replay.log; echo "clang-check: $$n failed on its corpus"; exit 1; }; done
	@echo "clang-check: the tree compiles with clang; every fuzz corpus replayed"

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

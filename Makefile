# The whole set-up: `make run` and `make test`. See README.md.
BUILD      ?= build
CMAKE_ARGS ?=
ARGS       ?=
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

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

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; done

clean:
	@rm -rf $(BUILD)

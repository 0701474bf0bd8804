# Vellamar: `make play` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?=

.PHONY: all deps build play play-headless test bench art clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).cmake.log 2>&1 || (cat $(BUILD).cmake.log; exit 1)

build: deps $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

# Opens the window at the logo, then the menu room. Without a display the game says so in one
# line; `make play-headless` prints the menu room's tree instead. PACK_URL=http://... takes the
# chapters' packs from a pack server (build/devserver serves build/packs).
PACK_URL ?=
play: build
	@./$(BUILD)/vellamar $(if $(DATA_DIR),--data-dir $(DATA_DIR)) $(if $(PACK_URL),--pack-url $(PACK_URL))

play-headless: build
	@./$(BUILD)/vellamar --headless --scene SelectScene --seconds 5 $(if $(DATA_DIR),--data-dir $(DATA_DIR))

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Without a display the window benchmarks run on a virtual X server with Mesa's software renderer.
bench: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/vel_bench; \
	else LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x800x24" ./$(BUILD)/vel_bench; fi

# Regenerates the models under assets/models/ with Blender (installed by its own script: the
# game's build and tests never need it), renders the tool pictures of the chapters whose tools
# are modelled (assets/Tool/14/), checks them and rewrites their manifest.
ART_JOBS ?= 4
art:
	@bash scripts/install-art-deps.sh
	@bash tools/art/make_all.sh $(ART_JOBS)

clean:
	@rm -rf $(BUILD) $(BUILD).cmake.log

# Set-up and build entry points: `make run` and `make test`.
# Both install what is missing (apt-get, as root), configure and build.

BUILD_DIR  ?= build
ASAN_DIR   ?= build-asan
TSAN_DIR   ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES   := g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core
# The model that `make run` runs without a display, and its configuration.
EXAMPLE    ?= examples/outbreak.obmf
EXAMPLE_CONFIG ?= Outbreak

.PHONY: all deps build build-asan build-tsan test run clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DOUTBRAX_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

# The thread sanitizer cannot share a build with the address sanitizer.
build-tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DOUTBRAX_TSAN=ON -DOUTBRAX_CORE_ONLY=ON
	cmake --build $(TSAN_DIR) -j $(JOBS)

# The core's tests run in all three builds, the desktop program's in the
# normal and the address-sanitizer builds (Qt itself is not built for the
# thread sanitizer). Under the thread sanitizer the tests that matter are
# those that drive the run thread (pause, resume, stop, teardown) and the
# runner that hosts it. A race report fails the test.
test: build build-asan build-tsan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS)

RUN_DIR    := $(BUILD_DIR)/example-run

# With a display, the desktop program; without one, the example model is
# run headless and its chart drawn into a picture.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  exec $(BUILD_DIR)/src/app/outbrax; \
	fi; \
	set -e; mkdir -p $(RUN_DIR); cp $(EXAMPLE) $(RUN_DIR)/; \
	model=$(RUN_DIR)/$(notdir $(EXAMPLE)); \
	results=$$($(BUILD_DIR)/src/cli/outbrax-cli run $$model --config $(EXAMPLE_CONFIG) --seed 1); \
	$(BUILD_DIR)/src/cli/outbrax-cli chart $$results $$model --png $(RUN_DIR)/chart.png; \
	echo "No display: ran $(EXAMPLE) headless."; \
	echo "The run's log, results and snapshot are in $(RUN_DIR)/Results; its chart is $(RUN_DIR)/chart.png"

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR)

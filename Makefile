# Set-up and build entry points: `make run` and `make test`.
# Both install what is missing (apt-get, as root), configure and build.

BUILD_DIR  ?= build
ASAN_DIR   ?= build-asan
TSAN_DIR   ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# Open MPI lets `outbrax-cli ensemble` share its replicates across machines;
# pybind11 and Python build the module `outbrax`, whose tests use pandas and pytest;
# help2man makes outbrax-cli's manual page from its --help; CLI11 reads its command line;
# Qt's Svg module writes exported charts as drawings.
PACKAGES   := g++ cmake make libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev fonts-dejavu-core \
              libopenmpi-dev openmpi-bin \
              pybind11-dev python3-dev python3-pandas python3-numpy python3-pytest help2man
# The fuzzers are built by clang with libFuzzer, in a build of their own.
FUZZ_DIR   ?= build-fuzz
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev cmake make libcli11-dev
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := ModelReaderFuzz ResultsReaderFuzz LogReaderFuzz EnsembleBandsFuzz
# The model that `make run` runs without a display, and its configuration.
EXAMPLE    ?= examples/outbreak.obmf
EXAMPLE_CONFIG ?= Outbreak

.PHONY: all deps fuzz-deps configure build build-programs docs package build-asan build-tsan build-fuzz fuzz test run clean

all: build

# Installs those of the packages $(1) that are missing.
define install-missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

fuzz-deps:
	$(call install-missing,$(FUZZ_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A Debian package of the two programs, the examples, the desktop entry and
# the file types: build/outbrax_VERSION_ARCH.deb. CPack builds everything
# that installs, the Python module among them.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Only the two programs, for `make run`: the tests are built by `make test`.
build-programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target outbrax outbrax-cli

# The documents made by the program: the field reference and the pictures
# of the walk-through of scenarios (docs/images), on the offscreen platform.
docs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target fields_doc doc_shots
	cp $(BUILD_DIR)/docs/fields.md docs/fields.md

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
test: build build-asan build-tsan build-fuzz
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) package
	bash tests/package/check-installed.sh $(BUILD_DIR)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

build-fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOUTBRAX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Runs each fuzzer for FUZZ_SECONDS on its corpus in $(FUZZ_DIR)/corpus,
# which grows from run to run; fresh seeds come from the examples, from a
# short run of the two-town example (its results file and log) and from a
# short ensemble of it (its summary). An input that crashes a reader is
# kept in $(FUZZ_DIR)/crashes/TARGET/ and fails the target once every
# fuzzer has had its turn.
fuzz: build-fuzz
	@set -e; seeds=$(FUZZ_DIR)/seeds; rm -rf $$seeds; \
	mkdir -p $$seeds/run $$seeds/ModelReaderFuzz $$seeds/ResultsReaderFuzz $$seeds/LogReaderFuzz \
	  $$seeds/EnsembleBandsFuzz; \
	$(FUZZ_DIR)/src/cli/outbrax-cli run examples/twotowns.obmf --config Baseline --seed 1 \
	  --results $$seeds/run/twotowns --overwrite --quiet >/dev/null; \
	$(FUZZ_DIR)/src/cli/outbrax-cli ensemble examples/twotowns.obmf --config Baseline --runs 2 --seed 1 \
	  --jobs 1 --out $$seeds/run/ensemble >/dev/null; \
	cp examples/*.obmf $$seeds/ModelReaderFuzz/; \
	cp $$seeds/run/twotowns.snap $$seeds/ModelReaderFuzz/twotowns-snapshot.obmf; \
	cp $$seeds/run/twotowns.rpx fuzz/seeds/*.rpx $$seeds/ResultsReaderFuzz/; \
	head -c 3000 $$seeds/run/twotowns.log > $$seeds/LogReaderFuzz/twotowns-first.log; \
	tail -c 1500 $$seeds/run/twotowns.log > $$seeds/LogReaderFuzz/twotowns-last.log; \
	head -n 40 $$seeds/run/ensemble/summary.csv > $$seeds/EnsembleBandsFuzz/twotowns-first.csv; \
	sed 's/$$/\r/' $$seeds/EnsembleBandsFuzz/twotowns-first.csv > $$seeds/EnsembleBandsFuzz/twotowns-crlf.csv; \
	cp $$seeds/run/ensemble/summary.csv $$seeds/EnsembleBandsFuzz/twotowns.csv; \
	grep -oh '<[A-Za-z_]*>' examples/*.obmf | sort -u | sed 's/.*/"&"/' > $$seeds/model.dict; \
	failed=""; \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/crashes/$$t; \
	  dict=""; [ $$t != ModelReaderFuzz ] || dict=-dict=$$seeds/model.dict; \
	  echo "Fuzzing $$t for $(FUZZ_SECONDS) seconds"; \
	  $(FUZZ_DIR)/fuzz/$$t $(FUZZ_DIR)/corpus/$$t $$seeds/$$t $$dict -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/crashes/$$t/ 2>$(FUZZ_DIR)/$$t.out \
	    || { failed="$$failed $$t"; tail -n 40 $(FUZZ_DIR)/$$t.out; }; \
	  grep -E '^stat::(number_of_executed_units|new_units_added)' $(FUZZ_DIR)/$$t.out || true; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "Fuzzing found faults in:$$failed; the inputs are in $(FUZZ_DIR)/crashes/"; exit 1; \
	fi

RUN_DIR    := $(BUILD_DIR)/example-run

# With a display, the desktop program; without one, the example model is
# run headless and its chart drawn into a picture.
run: build-programs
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
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)

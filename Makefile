# The two commands a fresh Debian machine needs: `make run` and `make test`.
# Both install the project's packages first (scripts/install-deps.sh), as do
# `make run-handheld`, which starts the handheld program on a device set up
# from the sample master, and `make package`, which builds the Debian package.

BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
# New inputs each fuzz target tries after its seeds in `make test`.
FUZZ_RUNS ?= 2000
CMAKE_FLAGS ?=
# Warnings are errors in the builds `make test` (and so CI) runs; WERROR=OFF
# builds on a compiler that warns of something new.
WERROR ?= ON

.PHONY: run run-handheld test fuzz naming package deps build build-programs build-sanitize build-fuzz clean

deps:
	scripts/install-deps.sh

CONFIGURE = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVANTREL_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD_DIR)

# The three programs alone, for the run targets. The build folder is
# configured once; afterwards the build itself notices changed CMake files.
build-programs: deps
	[ -f $(BUILD_DIR)/build.ninja ] || $(CONFIGURE)
	cmake --build $(BUILD_DIR) --target Vantrel VantrelCE vantrel-cli

build-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
	  -DVANTREL_BUILD_BENCH=OFF -DVANTREL_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR)

# The libFuzzer targets alone, built with clang in their own folder: only they
# and the libraries they reach, instrumented.
build-fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON \
	  -DVANTREL_FUZZ_RUNS=$(FUZZ_RUNS) -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF \
	  -DVANTREL_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) --target fuzz_targets

# Each fuzz target over its checked-in seeds and FUZZ_RUNS new inputs; a crash
# or a broken check fails.
fuzz: build-fuzz
	ctest --test-dir $(FUZZ_DIR) -L fuzz --output-on-failure

# The desktop program on the shipped sample master, started in run/, a working
# folder holding the master and its grade file (copied from samples/ once, so
# what the program changes there stays). Its handheld setup finds the handheld
# builds beside the program, where the build stages them, and sets up
# run/device, an ARM device root made once, unless $VANTREL_DEVICE_ROOT or the
# dialog names another.
run: build-programs
	mkdir -p run
	for f in master.csv jis_koushu.dat; do [ -e run/$$f ] || cp samples/$$f run/; done
	[ -d run/device ] || "$(abspath $(BUILD_DIR))/cli/vantrel-cli" device init run/device
	cd run && VANTREL_DEVICE_ROOT="$${VANTREL_DEVICE_ROOT:-$(abspath run/device)}" \
	  "$(abspath $(BUILD_DIR))/desktop/Vantrel" master.csv

# The handheld program on a device root under run/device, set up from the
# shipped sample master by the desktop's setup (as "HPCのﾌﾟﾛｸﾞﾗﾑの入替え" does,
# the program is copied onto the device too), then started from the device.
# Every start sets the device up again; its settings are kept between runs.
# SCREEN=800x480 or SCREEN=320x240 for the other handheld screens.
SCREEN ?= 640x240
DEVICE_ROOT = run/device
run-handheld: build-programs
	mkdir -p run
	[ -d $(DEVICE_ROOT) ] || "$(abspath $(BUILD_DIR))/cli/vantrel-cli" device init $(DEVICE_ROOT)
	"$(abspath $(BUILD_DIR))/cli/vantrel-cli" setup --master samples/master.csv \
	  --device-root $(DEVICE_ROOT) --replace-program --builds "$(abspath $(BUILD_DIR))/desktop"
	"$(DEVICE_ROOT)/VantrelCE.exe" --device-root $(DEVICE_ROOT) --screen $(SCREEN)

# The naming rule of CONTRIBUTING.md (.clang-tidy) over every source file the
# builds compile.
naming: build build-fuzz
	scripts/check-naming.sh $(BUILD_DIR) $(FUZZ_DIR)

# Every test, then the same tests built with AddressSanitizer and UBSan, then
# every fuzz target over its seeds, and the naming check.
test: build build-sanitize build-fuzz naming
	ctest --test-dir $(BUILD_DIR) --output-on-failure
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure
	ctest --test-dir $(FUZZ_DIR) -L fuzz --output-on-failure

# The Debian package vantrel_<version>_<arch>.deb in $(BUILD_DIR).
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

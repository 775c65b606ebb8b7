# Thin wrapper over CMake: `make run` starts the program, `make test` runs all tests.
BUILD  ?= build
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all bootstrap configure build run test bench install clean fuzz test-sanitize translations

# Fuzzing (clang, libFuzzer) and the sanitizer run, each in a build folder of its own.
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
SANITIZE_BUILD ?= build-asan
# Empty: every test. Else a ctest label expression and the targets to build.
SANITIZE_LABELS ?=
SANITIZE_TARGETS ?=

all: build

bootstrap:
	@bash tools/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/montavo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Programs, desktop entry, file type, icons and manual pages under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# i18n/kartavo_en.ts brought in step with the texts of src/ (new ones come in unfinished).
translations: configure
	@cmake --build $(BUILD) --target kartavo_lupdate

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

fuzz: bootstrap
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKARTAVO_FUZZ=ON -DKARTAVO_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-sanitize: bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARTAVO_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) $(if $(SANITIZE_TARGETS),--target $(SANITIZE_TARGETS))
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) $(if $(SANITIZE_LABELS),-L '$(SANITIZE_LABELS)')

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)

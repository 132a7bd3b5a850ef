# Two commands from a fresh Debian machine: `make run` and `make test`. Every target below is a
# stage that can be run alone; each installs and builds what it needs.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTS := build/test
ASAN := build/asan
DEBUG := build/debug
FUZZ := build/fuzz
DEB := build/deb
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

WINDOWS := build/windows
VERSION := $(shell sed -n 's/^project.munyope VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP := $(WINDOWS)/munyope-$(VERSION)-win64.zip
WEB_ZIP := build/munyope-$(VERSION)-web.zip

WEB := build/web
WEB_CMAKE := build/web-cmake
WEB_DEPS := build/deps-web
NATIVE_WEB_CHECK := build/web-check

.PHONY: run test build deps test-deps clean format bench contact-sheet install deb web web-dist test-web web-deps windows-deps \
  windows test-windows test-unit test-deb fuzz same-trace test-asan test-build debug-build asan-build

# The program as a player builds it, without the tests: always configured this one way.
run: build
	./$(RELEASE)/munyope $(ARGS)

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

# Every stage of the tests, in order.
test: test-unit test-deb fuzz same-trace test-asan

# The optimised build with the tests and benchmarks.
test-build: test-deps
	cmake -S . -B $(TESTS) -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=ON >/dev/null
	cmake --build $(TESTS) -j $(JOBS)

debug-build: deps
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DMUNYOPE_TESTS=OFF >/dev/null
	cmake --build $(DEBUG) -j $(JOBS) --target munyope

asan-build: test-deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMUNYOPE_SANITIZE=ON -DMUNYOPE_TESTS=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

# Every test through CTest on the optimised build.
test-unit: test-build
	cd $(TESTS) && ctest --output-on-failure -j $(JOBS)

# The Debian package: lintian, and its files unpacked into a scratch root.
test-deb: deb test-deps
	tests/deb_check.sh $(DEB)/*.deb

# The replay reader under libFuzzer for a bounded time.
fuzz: test-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DMUNYOPE_FUZZ=ON -DMUNYOPE_TESTS=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target replay_fuzz
	mkdir -p $(FUZZ)/corpus
	$(FUZZ)/replay_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -print_final_stats=1 \
	  -dict=fuzz/replay.dict $(FUZZ)/corpus fuzz/seeds >$(FUZZ)/fuzz.log 2>&1 || { tail -n 60 $(FUZZ)/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ)/fuzz.log

# The same replay traces byte for byte the same from an optimised, a debug, the sanitizer build
# and the Debian package's program.
same-trace: test-build debug-build asan-build deb
	scripts/same-trace.sh $(TESTS)/munyope $(DEBUG)/munyope $(ASAN)/munyope $(DEB)/root/usr/games/munyope

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: asan-build
	cd $(ASAN) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# Every picture at 3x on one page, for looking the artwork over.
contact-sheet: build
	./$(RELEASE)/munyope-sheet $(RELEASE)/contact-sheet.png
	@echo "wrote $(RELEASE)/contact-sheet.png"

# The program, its menu entry, icons, metadata and manual page under PREFIX (and DESTDIR).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE)

# A Debian package of the same, with the program in /usr/games: build/deb/munyope_*.deb
deb: deps
	@JOBS=$(JOBS) scripts/build-deb.sh $(DEB)

# The Windows zip, cross-built with MinGW-w64 against libraries built from Debian's sources.
windows: windows-deps
	cmake -S . -B $(WINDOWS)/game -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run.sh >/dev/null
	cmake --build $(WINDOWS)/game -j $(JOBS) --target munyope munyope-com munyope-bot
	scripts/package-windows.sh $(WINDOWS)/game/munyope.exe $(WINDOWS)/prefix $(WINDOWS_ZIP)

# The Windows build under Wine: its tests, its traces against the Linux build's, and the zip.
test-windows: windows build
	@scripts/setup-deps.sh test-windows
	cmake --build $(WINDOWS)/game -j $(JOBS)
	cd $(WINDOWS)/game && ctest --output-on-failure -j $(JOBS)
	scripts/test-windows.sh $(RELEASE) $(WINDOWS)/game $(WINDOWS_ZIP)

deps:
	@scripts/setup-deps.sh

# The libraries of the two cross builds, from Debian's sources, each built once into its prefix.
windows-deps:
	@scripts/setup-deps.sh windows
	JOBS=$(JOBS) scripts/build-deps.sh windows $(WINDOWS)/prefix

web-deps:
	@scripts/setup-deps.sh web
	JOBS=$(JOBS) scripts/build-deps.sh web $(WEB_DEPS)

# The game as a web page in $(WEB)/ (serve that folder; index.html is the page), and
# $(WEB)/munyope-node.js for headless runs under node. SDL2 and friends are built once from
# Debian's sources into $(WEB_DEPS)/ and reused.
web: web-deps
	NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$(CURDIR)/$(WEB_DEPS)/lib/pkgconfig PKG_CONFIG_PATH= \
	  emcmake cmake -S . -B $(WEB_CMAKE) -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=OFF \
	  -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/$(WEB_DEPS) -DMUNYOPE_WEB_OUT=$(CURDIR)/$(WEB) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_CMAKE) -j $(JOBS)

# The page as one zip for any static host: its files with .gz and .br copies, and HOSTING.md.
web-dist: web
	scripts/package-web.sh $(WEB) $(WEB_ZIP)

# The web build against the Linux build: node traces byte for byte, then the page in headless
# Chromium. Screenshots go to $(NATIVE_WEB_CHECK)/screens/.
test-web: web build
	@scripts/setup-deps.sh test-web
	cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
	tests/web/same-trace-node.sh $(RELEASE) $(WEB) $(NATIVE_WEB_CHECK)
	node --test --test-concurrency=1 tests/web/page.test.js tests/web/app.test.js
	# What the page fetches before its first frame, how soon it shows it over slow networks,
	# and the frames it draws a second (printed, never judged).
	scripts/page-size.sh $(WEB)
	scripts/page-first-frame.sh $(WEB)

test-deps:
	@scripts/setup-deps.sh test

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build

# Benchmarks (not run by the tests): median of repeated runs.
bench: test-build
	./$(TESTS)/bench/munyope_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
	./$(TESTS)/bench/munyope-seek-bench tests/data/bot-game.replay

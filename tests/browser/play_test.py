"""The browser build played in headless Chromium: a phone-sized page with touch, the first level
reached, a drag to aim and a release to fire with the finger (a second finger meanwhile must not
steal the aim), then checks that the shot hit (the game's own statistics file in its IndexedDB
data directory, kept over a reload), that the canvas shows the desktop renderer's layout of the
same level, and that the console has no error.

    play_test.py WEB_DIR DESKTOP_RAGSHOT [--keep DIR]

Exits 77 (skipped) when WEB_DIR has no ragshot.html or there is no chromium."""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import images  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 540, 960
# The frame both pictures are taken at: the first level stands ready to aim.
FRAME = 150
# A drag that hits a bad guy on the first level, in the middle of the drags that do (found with
# the desktop's --input scripts).
PRESS, AIM = (270, 430), (262, 422)
STATISTICS = "/data/ragshot/data/GameStatistics.0.json"
# Limits of the loose picture comparison (cell means, 0..255).
MIN_SPREAD, MAX_DIFFERENCE = 20.0, 28.0


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream"})

    def log_message(self, *args):
        pass


def desktop_picture(ragshot, work):
    path = os.path.join(work, "desktop.png")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    subprocess.run([ragshot, "--screenshot", path, "--frame", str(FRAME), "--window",
                    "%dx%d" % (WIDTH, HEIGHT), "--data-dir", os.path.join(work, "desktop-data")],
                   env=env, stdout=subprocess.DEVNULL, timeout=120)
    if not os.path.isfile(path):
        raise RuntimeError("the desktop build (%s) wrote no picture to compare with" % ragshot)
    with open(path, "rb") as f:
        return f.read()


def console_errors(events):
    errors = []
    for e in events:
        p = e["params"]
        if e["method"] == "Runtime.consoleAPICalled" and p["type"] in ("error", "assert"):
            errors.append("console.error: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in p["args"]))
        elif e["method"] == "Runtime.exceptionThrown":
            d = p["exceptionDetails"]
            errors.append("exception: " + d.get("exception", {}).get("description", d.get("text")))
        elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
            errors.append("browser: " + p["entry"]["text"])
    return errors


def read_statistics(browser):
    text = browser.evaluate(
        "(() => { try { return Module.FS.readFile(%s, {encoding: 'utf8'}); }"
        " catch (e) { return ''; } })()" % json.dumps(STATISTICS))
    return json.loads(text) if text else {}


def wait_frames(browser, n):
    """Lets the game draw n more frames: the drag keeps the desktop script's pace at any speed."""
    count = browser.evaluate("Module.ragshotFrames.count")
    browser.wait_for("Module.ragshotFrames.count >= %d" % (count + n), 60)


def touch(browser, kind, *points):
    browser.call("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": i} for i, x, y in points])


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    web, ragshot = sys.argv[1], sys.argv[2]
    keep = sys.argv[sys.argv.index("--keep") + 1] if "--keep" in sys.argv else None
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not os.path.isfile(os.path.join(web, "ragshot.html")):
        print("SKIP: no browser build in %s (scripts/web --build-only makes it)" % web)
        return SKIP
    if not chromium:
        print("SKIP: no chromium (scripts/web installs it)")
        return SKIP

    work = keep or tempfile.mkdtemp(prefix="ragshot-browser-test-")
    os.makedirs(work, exist_ok=True)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/ragshot.html" % server.server_address[1]
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    failures = []
    try:
        for domain in ("Runtime", "Log", "Page"):
            browser.call(domain + ".enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        started = time.time()
        browser.call("Page.navigate", url=url)
        first = browser.wait_for("window.Module && Module.ragshotFrames && "
                                 "Module.ragshotFrames.firstFrameMs", 120)
        if not first:
            failures.append("no frame was drawn within two minutes")
            raise StopIteration
        print("page load to first frame: %.0f ms" % first)
        # The first level, ready to aim: as many frames as the desktop picture, and its time.
        ready = browser.wait_for(
            "Module.ragshotFrames.count >= %d && performance.now() - Module.ragshotFrames"
            ".firstFrameMs >= %d" % (FRAME, FRAME * 1000 // 60), 180)
        if not ready:
            failures.append("the page stopped drawing before frame %d" % FRAME)
            raise StopIteration
        shot = base64.b64decode(browser.call("Page.captureScreenshot", format="png")["data"])
        with open(os.path.join(work, "browser.png"), "wb") as f:
            f.write(shot)

        # Drag with the finger; a second finger lands and lifts meanwhile, and changes nothing.
        touch(browser, "touchStart", (0, PRESS[0], PRESS[1]))
        steps = 20
        for i in range(1, steps + 1):
            x = PRESS[0] + (AIM[0] - PRESS[0]) * i / steps
            y = PRESS[1] + (AIM[1] - PRESS[1]) * i / steps
            if i == steps // 2:
                touch(browser, "touchStart", (0, x, y), (1, 450, 860))
            points = [(0, x, y)] + ([(1, 450 - i, 860)] if steps // 2 <= i < steps - 3 else [])
            touch(browser, "touchMove", *points)
            if i == steps - 3:
                touch(browser, "touchEnd", (0, x, y))  # the second finger lifts
            wait_frames(browser, 2)
        wait_frames(browser, 10)
        touch(browser, "touchEnd")
        hits = browser.wait_for("(() => { try { return JSON.parse(Module.FS.readFile(%s, "
                                "{encoding: 'utf8'})).Statistics0 || 0; } catch (e) { return 0; }"
                                " })()" % json.dumps(STATISTICS), 60)
        if not hits:
            failures.append("the shot hit no one within a minute (no hits in %s)" % STATISTICS)
        else:
            print("hits after the shot: %d" % hits)
            # The save reached IndexedDB: a reload reads it back before the game writes again.
            browser.pump(1.0)
            browser.call("Page.reload")
            if not browser.wait_for("window.Module && Module.ragshotFrames", 120):
                failures.append("no frame after the reload")
            elif read_statistics(browser).get("Statistics0", 0) < hits:
                failures.append("the saved statistics did not survive a reload")
        browser.pump(0.5)
        failures += console_errors(browser.events)

        # The canvas is a picture, and the desktop renderer's layout of the same frame.
        ours = images.grid(images.read_png(shot), 18, 32)
        theirs = images.grid(images.read_png(desktop_picture(ragshot, work)), 18, 32)
        spread, diff = images.spread(ours), images.difference(ours, theirs)
        print("canvas spread %.1f (at least %.0f), difference from the desktop %.1f (at most %.0f)"
              % (spread, MIN_SPREAD, diff, MAX_DIFFERENCE))
        if spread < MIN_SPREAD:
            failures.append("the canvas is blank")
        if diff > MAX_DIFFERENCE:
            failures.append("the canvas does not match the desktop picture (%s)" % work)
            keep = keep or work
    except StopIteration:
        failures += console_errors(browser.events)
    except RuntimeError as e:
        failures.append(str(e))
    finally:
        browser.close()
        server.shutdown()
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

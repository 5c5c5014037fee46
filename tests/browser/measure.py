"""Figures of the browser build in headless Chromium (software WebGL): page load to the first
frame, and the frame times of one level played by the bot (the frame's work in the page, from
the animation frame's start to the frame's end, and the interval between animation frames).

    measure.py WEB_DIR [--level city:8] [--runs 3] [--frames 400]

Pin it like the desktop's bench/render-frames (taskset -c 0,1) to compare the two."""
import argparse
import functools
import http.server
import os
import statistics
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from play_test import Quiet  # noqa: E402


def p95(values):
    values = sorted(values)
    return values[len(values) * 95 // 100] if values else float("nan")


def run(chromium, url, frames, warm=100):
    browser = cdp.Browser(chromium)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=540, height=960,
                     deviceScaleFactor=1, mobile=True)
        browser.call("Page.navigate", url=url)
        first = browser.wait_for("window.Module && Module.ragshotFrames && "
                                 "Module.ragshotFrames.firstFrameMs", 120)
        browser.wait_for("Module.ragshotFrames.count >= %d" % warm, 300)
        start = browser.evaluate("[Module.ragshotFrames.work.length, "
                                 "Module.ragshotFrames.interval.length]")
        browser.wait_for("Module.ragshotFrames.count >= %d" % (warm + frames), 600)
        work, interval = browser.evaluate(
            "[Module.ragshotFrames.work.slice(%d), Module.ragshotFrames.interval.slice(%d)]"
            % (start[0], start[1]))
        return first, statistics.mean(work), p95(work), statistics.mean(interval), p95(interval)
    finally:
        browser.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("web")
    ap.add_argument("--level", default="city:8")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=400)
    a = ap.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=a.web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/ragshot.html?level=%s&autoplay=1" % (server.server_address[1],
                                                                   a.level)
    chromium = "/usr/bin/chromium"
    rows = [run(chromium, url, a.frames) for _ in range(a.runs)]
    med = [statistics.median(r[i] for r in rows) for i in range(5)]
    print("load: %s" % open("/proc/loadavg").read().split()[:3])
    print("level %s, %d frames, medians of %d runs" % (a.level, a.frames, a.runs))
    print("page load to first frame %.0f ms" % med[0])
    print("frame work mean %.2f ms, p95 %.2f ms" % (med[1], med[2]))
    print("frame interval mean %.2f ms, p95 %.2f ms" % (med[3], med[4]))
    server.shutdown()


if __name__ == "__main__":
    main()

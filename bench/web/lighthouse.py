#!/usr/bin/python3
"""Lighthouse's performance score of the page, as scripts/web.sh serves it
(Python's http.server on 127.0.0.1), on mobile (Lighthouse's default: a
mid-range phone, slow 4G and a CPU four times slower, simulated) and on
desktop (its desktop preset), each the median of a few runs.

Lighthouse 12 is the one installed in LIGHTHOUSE (npm i -E lighthouse@12.2.3
in that folder, as scripts/bench.sh does); it drives Debian's chromium.

Usage: lighthouse.py --site DIR --lighthouse DIR [--runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

# What headless Chromium needs here: no sandbox as root, no GPU, and none of
# the browser's own traffic during a run.
CHROME_FLAGS = [
    "--headless=new",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
]
if os.geteuid() == 0:
    CHROME_FLAGS.append("--no-sandbox")

METRICS = [
    ("first-contentful-paint", "FCP"),
    ("largest-contentful-paint", "LCP"),
    ("total-blocking-time", "TBT"),
    ("speed-index", "SI"),
    ("cumulative-layout-shift", "CLS"),
]


def serve(site):
    """The page served as scripts/web.sh serves it, on a free port."""
    server = subprocess.Popen(
        [sys.executable, "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
        stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL,
        text=True,
    )
    line = server.stdout.readline()  # "Serving HTTP on 127.0.0.1 port N (...) ..."
    port = int(line.split(" port ")[1].split()[0])
    url = f"http://127.0.0.1:{port}/"
    deadline = time.monotonic() + 10
    while True:
        try:
            urllib.request.urlopen(url, timeout=1).read()
            return server, url
        except OSError:
            if time.monotonic() > deadline:
                server.kill()
                raise
            time.sleep(0.05)


def run(lighthouse, url, desktop, out):
    command = [
        "node",
        os.path.join(lighthouse, "node_modules", "lighthouse", "cli", "index.js"),
        url,
        "--only-categories=performance",
        "--output=json",
        "--output-path=" + out,
        "--quiet",
        "--chrome-flags=" + " ".join(CHROME_FLAGS),
    ]
    if desktop:
        command.append("--preset=desktop")
    env = dict(os.environ, CHROME_PATH=os.environ.get("CHROME_PATH", "/usr/bin/chromium"))
    subprocess.run(command, check=True, env=env)
    with open(out) as f:
        report = json.load(f)
    audits = report["audits"]
    row = {"score": report["categories"]["performance"]["score"] * 100}
    for audit, name in METRICS:
        row[name] = audits[audit]["numericValue"]
    row["long tasks"] = [
        round(task["duration"])
        for task in audits.get("long-tasks", {}).get("details", {}).get("items", [])
    ]
    return row


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--lighthouse", required=True)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    server, url = serve(os.path.abspath(args.site))
    try:
        with tempfile.TemporaryDirectory() as folder:
            for desktop, goal in ((False, 95), (True, 100)):
                rows = [
                    run(args.lighthouse, url, desktop, os.path.join(folder, "report.json"))
                    for _ in range(args.runs)
                ]
                form = "desktop" if desktop else "mobile"
                scores = sorted(row["score"] for row in rows)
                print(
                    f"Lighthouse performance, {form}, {args.runs} runs: median "
                    f"{statistics.median(scores):.0f} (scores {scores}; goal >= {goal})"
                )
                parts = []
                for _, name in METRICS:
                    value = statistics.median(row[name] for row in rows)
                    parts.append(
                        f"{name} {value:.3f}" if name == "CLS" else f"{name} {value:.0f} ms"
                    )
                print("  medians: " + ", ".join(parts))
                print(
                    "  long tasks (ms) of each run: "
                    + "; ".join(str(r["long tasks"]) for r in rows)
                )
    finally:
        server.kill()
        server.wait()


if __name__ == "__main__":
    main()

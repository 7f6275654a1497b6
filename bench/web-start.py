#!/usr/bin/python3
"""The page in Debian's headless Chromium, served from this machine with
gzip (as a school's server may serve it), with a cold cache (a browser of
its own each run, started before it navigates, as a user's browser is
running when they open the page), as a desktop has it and on a low-end
Chromebook's profile (the CPU throttled 4 times, the network 1.6 Mbit/s
down and 750 kbit/s up with 150 ms round trips): the time from navigation
to the first figure on the screen (the engine's own figure, drawn at build
time, painted), to the engine's figure on the canvas (the page answering),
and to the browser's first paint; the bytes the whole first visit fetches
(the service worker's too) as sent; and, as a desktop has it, the time a
method change, an import and a click on the figure take, the canvas
updated, and a file of 460,800 short lines (0.9 MB) opening, from its
choice to the memo painted. Usage: bench/web-start.py [RUNS] (10), after
scripts/web.sh or a web build (build/web/site)."""
import functools
import gzip
import http.server
import os
import statistics
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def tool(command, package):
    """The path of command on PATH; else it stops, naming the Debian package that has it."""
    path = shutil.which(command)
    if path is None:
        sys.exit("%s is not on PATH: it comes with Debian's package %s" % (command, package))
    return path


SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web", "site")
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 10
PROFILES = {"desktop": None,
            "low-end": {"cpu": 4, "network": {"offline": False, "latency": 150,
                                              "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}}}


class Gzipped(http.server.SimpleHTTPRequestHandler):
    """The site's files, gzipped for a browser that takes gzip; what it sent, counted."""
    sent = 0
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().do_GET()
        modified = self.date_time_string(int(os.path.getmtime(path)))
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Last-Modified", modified)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        with Gzipped.lock:
            Gzipped.sent += len(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Gzipped, directory=SITE))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/" % server.server_address[1]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = tool("chromium", "chromium")
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,900",
                     "--user-data-dir=" + tempfile.mkdtemp()):  # a cold cache each time
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(tool("chromedriver", "chromium-driver")), options=options)


times = {profile: {"first figure": [], "engine's figure": [], "first paint": []} for profile in PROFILES}
sent = {profile: [] for profile in PROFILES}
commands = {"method change": [], "import": [], "click": [], "a file of 460,800 lines opened": []}
MANY_LINES = os.path.join(tempfile.mkdtemp(), "many-lines.txt") # 0.9 MB
with open(MANY_LINES, "wb") as file:
    file.write(b"1\n" * 460800)
for run in range(RUNS):
    for profile, limits in PROFILES.items():
        b = browser()
        b.get("about:blank")
        if limits:
            b.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": limits["cpu"]})
            b.execute_cdp_cmd("Network.enable", {})
            b.execute_cdp_cmd("Network.emulateNetworkConditions", limits["network"])
        time.sleep(1) # the browser settled after its own start
        Gzipped.sent = 0
        b.get(url)
        WebDriverWait(b, 60).until(lambda d: d.execute_script("return document.body.dataset.ready"))
        # The service worker's install, which keeps the release.
        b.set_script_timeout(60)
        b.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(r => { const w = r.active;"
            "  w.state === 'activated' ? done() : w.addEventListener('statechange', () => w.state === 'activated' && done()); });")
        time.sleep(0.5)
        sent[profile].append(Gzipped.sent)
        # The picture's paint, where the engine was not there before it.
        marks = b.execute_async_script(
            "const done = arguments[0], engine = performance.getEntriesByName('first-figure')[0].startTime;"
            "const paint = performance.getEntriesByName('first-contentful-paint')[0].startTime;"
            "let picture = engine; new PerformanceObserver(list => { for (const e of list.getEntries())"
            "  if (e.identifier === 'first-figure') picture = Math.min(picture, e.renderTime); })"
            "  .observe({type: 'element', buffered: true});"
            "setTimeout(() => done([picture, engine, paint]), 100);")
        for name, value in zip(times[profile], marks):
            times[profile][name].append(value)
        if not limits:
            for name, script in (("method change", "quartaplot.setMethod(1 + (i % 6))"),
                                 ("import", "quartaplot.importMemo()"),
                                 ("click", "quartaplot.click()")):
                commands[name].append(b.execute_script(
                    "const times = []; for (let i = 0; i < 20; ++i) { const t = performance.now(); " + script +
                    "; times.push(performance.now() - t); } return times.sort((a, b) => a - b)[10];"))
            # A file of many short lines, from its choice to the memo painted.
            b.execute_script("document.body.dispatchEvent(new KeyboardEvent('keydown', {key: 'e', ctrlKey: true,"
                             " bubbles: true})); document.getElementById('file').addEventListener('change',"
                             " () => (window.chosen = performance.now()), {capture: true, once: true});")
            b.find_element(By.ID, "file").send_keys(MANY_LINES)
            commands["a file of 460,800 lines opened"].append(b.execute_async_script(
                "const done = arguments[0], memo = document.getElementById('memo');"
                "const wait = () => memo.lines.length > 460000 ? requestAnimationFrame(() => setTimeout(() =>"
                "  done(performance.now() - window.chosen))) : setTimeout(wait, 1); wait();"))
        b.quit()

for profile in PROFILES:
    print("%s (%d runs, cold cache):" % (profile, RUNS))
    for name, values in times[profile].items():
        print("  %s after navigation: median %.0f ms, mean %.0f ms, min %.0f ms, max %.0f ms"
              % (name, statistics.median(values), statistics.mean(values), min(values), max(values)))
    print("  the first visit sent: median %d KB (gzip)" % (statistics.median(sent[profile]) // 1024))
for name, values in commands.items():
    print("%s, %s: median %.1f ms (%s)" % (
        name, "memo painted" if "file" in name else "canvas updated", statistics.median(values),
        "%d runs" % RUNS if "file" in name else "median of 20 in each of %d runs" % RUNS))
server.shutdown()

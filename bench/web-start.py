#!/usr/bin/python3
"""The page in Debian's headless Chromium, served from this machine:
time from navigation to the first figure on the canvas with a cold cache
(a browser of its own each run, started before it navigates, as a user's
browser is running when they open the page), and to the browser's first
paint of the page; the bytes fetched before the first figure (and as gzip
would send them), and the time a method change, an import and a click on
the figure take, the canvas updated. Usage: bench/web-start.py [RUNS] (10),
after scripts/web.sh or a web build (build/web/site)."""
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
from selenium.webdriver.support.ui import WebDriverWait


def tool(command, package):
    """The path of command on PATH; else it stops, naming the Debian package that has it."""
    path = shutil.which(command)
    if path is None:
        sys.exit("%s is not on PATH: it comes with Debian's package %s" % (command, package))
    return path


SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web", "site")
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 10


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=SITE))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/" % server.server_address[1]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = tool("chromium", "chromium")
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,900",
                     "--user-data-dir=" + tempfile.mkdtemp()):  # a cold cache each time
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(tool("chromedriver", "chromium-driver")), options=options)


first, painted, commands = [], [], {"method change": [], "import": [], "click": []}
for run in range(RUNS):
    b = browser()
    b.get("about:blank")
    time.sleep(1) # the browser settled after its own start
    b.get(url)
    WebDriverWait(b, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))
    first.append(b.execute_script("return performance.getEntriesByName('first-figure')[0].startTime"))
    painted.append(b.execute_script("return performance.getEntriesByName('first-contentful-paint')[0].startTime"))
    fetched = b.execute_script(
        "return performance.getEntriesByType('resource').filter(e => e.startTime <"
        " performance.getEntriesByName('first-figure')[0].startTime).map(e => e.name)")
    for name, script in (("method change", "quartaplot.setMethod(1 + (i % 6))"),
                         ("import", "quartaplot.importMemo()"),
                         ("click", "quartaplot.click()")):
        commands[name].append(b.execute_script(
            "const times = []; for (let i = 0; i < 20; ++i) { const t = performance.now(); " + script +
            "; times.push(performance.now() - t); } return times.sort((a, b) => a - b)[10];"))
    b.quit()

files = ["index.html"] + [name.rsplit("/", 1)[1] for name in fetched]
raw = sum(os.path.getsize(os.path.join(SITE, f)) for f in files)
packed = sum(len(gzip.compress(open(os.path.join(SITE, f), "rb").read(), 9)) for f in files)
print("first figure after navigation, cold cache: mean %.0f ms, median %.0f ms, min %.0f ms (%d runs)"
      % (statistics.mean(first), statistics.median(first), min(first), RUNS))
print("first paint of the page: mean %.0f ms, median %.0f ms, min %.0f ms"
      % (statistics.mean(painted), statistics.median(painted), min(painted)))
print("fetched before it: %d files, %d KB, %d KB as gzip" % (len(files), raw // 1024, packed // 1024))
for name, times in commands.items():
    print("%s, canvas updated: median %.1f ms (median of 20 in each of %d runs)" % (name, statistics.median(times), RUNS))
server.shutdown()

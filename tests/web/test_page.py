#!/usr/bin/python3
"""The page in Debian's Chromium, headless, driven as a user drives it.

Usage: test_page.py SITE CLI -- SITE the built page (build/web/site), CLI
quartaplot-cli, whose figures and summaries are the page's oracle.
"""
import base64
import functools
import http.server
import json
import os
import struct
import subprocess
import sys
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SITE, CLI = (os.path.abspath(arg) for arg in sys.argv[1:3])
BUILTIN = os.path.join(SITE, "builtin-samples.txt")


def cli(*arguments, data=None):
    return subprocess.run([CLI, *arguments], input=data, capture_output=True, check=True).stdout


def bmp_pixels(bmp):
    """The RGB rows of a 24-bit bottom-up BMP, top row first."""
    offset, = struct.unpack_from("<I", bmp, 10)
    width, height = struct.unpack_from("<ii", bmp, 18)
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        row = bmp[offset + (height - 1 - y) * stride:][:width * 3]
        rows.append(bytes(b for x in range(width) for b in (row[3 * x + 2], row[3 * x + 1], row[3 * x])))
    return width, height, rows


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=SITE))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"):
            options.add_argument(argument)
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.url = "http://127.0.0.1:%d/" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()

    def setUp(self):
        self.browser.get(self.url)
        WebDriverWait(self.browser, 30).until(lambda b: b.execute_script("return document.body.dataset.ready"))

    def canvas_rows(self):
        """The figure on the page as RGB rows."""
        data = self.browser.execute_script(
            "const c = document.getElementById('figure');"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let s = ''; for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);"
            "return [c.width, c.height, btoa(s)];")
        width, height, rgb = data[0], data[1], base64.b64decode(data[2])
        return width, height, [rgb[y * width * 3:(y + 1) * width * 3] for y in range(height)]

    def test_the_first_figure_is_quartaplot_clis(self):
        self.assertEqual(self.canvas_rows(), bmp_pixels(cli("render", "--format=bmp", "-o", "-", BUILTIN)))

    def test_the_summary_is_summary_json(self):
        summary = self.browser.execute_script("return quartaplot.call('qp_summary_json')")
        self.assertEqual(json.loads(summary), json.loads(cli("summary", "--json", BUILTIN)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)

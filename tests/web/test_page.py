#!/usr/bin/python3
"""The page driven as a user drives it, in one of three browser engines:
Debian's Chromium (headless, through chromedriver), Firefox ESR (headless,
through its own Marionette: marionette.py) or WebKitGTK (through
WebKitWebDriver; it needs a display, such as Xvfb's).

Usage: test_page.py SITE CLI ENGINE -- SITE the built page (build/web/site),
CLI quartaplot-cli, whose figures and summaries are the page's oracle,
ENGINE chromium, firefox or webkit. What an engine's driver cannot do (the
Chromium DevTools' emulations) is skipped there, saying so.
"""
import base64
import functools
import http.server
import io
import itertools
import json
import os
import struct
import subprocess
import shutil
import sys
import threading
import time
import unittest
import zipfile
from xml.etree import ElementTree

import tempfile

import marionette
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.file_detector import UselessFileDetector
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE, CLI = (os.path.abspath(arg) for arg in sys.argv[1:3])
ENGINE = sys.argv[3]
BUILTIN = os.path.join(SITE, "builtin-samples.txt")
# axe-core, as tests/web/package-lock.json pins it (npm ci in scripts/test.sh).
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")


def tool(command, package):
    """The path of command on PATH; else it stops, naming the Debian package that has it."""
    path = shutil.which(command)
    if path is None:
        sys.exit("%s is not on PATH: it comes with Debian's package %s" % (command, package))
    return path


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


def svg_elements(svg):
    """An SVG's elements in order: name, attributes, text; the page's own
    placing of the printed figure aside."""
    return [(element.tag.rsplit("}", 1)[-1],
             {key: value for key, value in element.attrib.items() if key != "preserveAspectRatio"},
             (element.text or "").strip())
            for element in ElementTree.fromstring(svg).iter()]


def png_pixels(browser, png):
    """The RGB rows of a PNG (base64), as the browser decodes it."""
    data = browser.execute_async_script(
        "const done = arguments[1]; const image = new Image();"
        "image.onload = () => { const c = document.createElement('canvas');"
        "  [c.width, c.height] = [image.width, image.height]; const g = c.getContext('2d'); g.drawImage(image, 0, 0);"
        "  const d = g.getImageData(0, 0, c.width, c.height).data;"
        "  let s = ''; for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);"
        "  done([c.width, c.height, btoa(s)]); };"
        "image.src = 'data:image/png;base64,' + arguments[0];", png)
    width, height, rgb = data[0], data[1], base64.b64decode(data[2])
    return width, height, [rgb[y * width * 3:(y + 1) * width * 3] for y in range(height)]


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the site's files, or answers 503 to everything while its
    server's failing is set (a server overloaded)."""
    def log_message(self, *args):
        pass

    def do_GET(self):
        if getattr(self.server, "failing", False):
            self.send_error(503)
        else:
            super().do_GET()


def serve(site):
    """A server of the files of site on a port of its own, serving until shut down."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.bridge = None
        # A Japanese browser: the page speaks its language.
        if ENGINE == "chromium":
            options = webdriver.ChromeOptions()
            options.binary_location = tool("chromium", "chromium")
            for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"):
                options.add_argument(argument)
            options.add_experimental_option("prefs", {"intl.accept_languages": "ja"})
            cls.browser = webdriver.Chrome(service=Service(tool("chromedriver", "chromium-driver")), options=options)
            cls.browser.execute_cdp_cmd("Page.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": cls.downloads})
        elif ENGINE == "firefox":
            cls.bridge = marionette.Server(tool("firefox-esr", "firefox-esr"), {
                "intl.accept_languages": "ja", "browser.download.dir": cls.downloads,
                "browser.download.folderList": 2, "browser.download.useDownloadDir": True,
                "browser.download.always_ask_before_handling_new_types": False,
                "browser.download.start_downloads_in_tmp_dir": False, "browser.download.alwaysOpenPanel": False,
                "dom.events.asyncClipboard.clipboardItem": True})
            cls.browser = webdriver.Remote(command_executor=cls.bridge.url, options=webdriver.FirefoxOptions())
        elif ENGINE == "webkit":
            os.environ["LANGUAGE"] = "ja"
            # Its downloads go to the desktop's download folder: this one.
            config = tempfile.mkdtemp()
            with open(os.path.join(config, "user-dirs.dirs"), "w") as folders:
                folders.write('XDG_DOWNLOAD_DIR="%s"\n' % cls.downloads)
            os.environ["XDG_CONFIG_HOME"] = config
            options = webdriver.WebKitGTKOptions()
            options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
            options.add_argument("--automation")
            cls.browser = webdriver.WebKitGTK(executable_path=tool("WebKitWebDriver", "webkit2gtk-driver"),
                                              options=options)
        else:
            sys.exit("the engine is chromium, firefox or webkit, not " + ENGINE)
        if ENGINE != "chromium":
            cls.browser.set_window_rect(0, 0, 1280, 900)
            cls.browser.file_detector = UselessFileDetector() # the browser reads the files where they are
        cls.url = "http://127.0.0.1:%d/" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        if cls.bridge:
            cls.bridge.shutdown()
        cls.server.shutdown()

    def needs_devtools(self, what):
        """Skips the rest of a test where Chromium's DevTools do what no
        WebDriver command does: What."""
        if ENGINE != "chromium":
            self.skipTest("%s needs Chromium's DevTools (%s has no WebDriver command for it)" % (what, ENGINE))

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

    def menu(self, *path, choose=True):
        """Clicks through the menus by their texts (as shown, keys unmarked),
        as a user does: the menu's title, then each item, a submenu by
        pointing at it; with choose False, the last item is pointed at
        too."""
        bar = self.browser.find_element(By.ID, "menubar")
        title = next(t for t in bar.find_elements(By.CSS_SELECTOR, ".menu > .title") if t.text == path[0])
        title.click()
        if len(path) == 1:
            return
        scope = bar.find_element(By.CSS_SELECTOR, ".menu.open") # made anew as it opens
        for name in path[1:]:
            item = next(i for i in scope.find_elements(By.CSS_SELECTOR, ":scope > .items > .item")
                        if i.find_element(By.CSS_SELECTOR, "span").text == name)
            if name == path[-1] and choose:
                item.click()
            else:
                ActionChains(self.browser).move_to_element(item).perform()
                # Firefox's and WebKit's drivers, once they have clicked,
                # may point without the page seeing the pointer over the
                # item: there a submenu is opened as a tap opens it.
                submenu = item.find_elements(By.CSS_SELECTOR, ":scope > .items")
                if submenu and not submenu[0].is_displayed():
                    item.click()
                scope = item

    def memo_field(self):
        """The memo's text field, where the keys go (the memo gives it the
        focus; WebKit's driver sends keys only to what takes it itself)."""
        return self.browser.find_element(By.CSS_SELECTOR, "#memo .field")

    def import_typed(self, text, start_column=1):
        """New data (which the window's import keeps in the columns it does
        not read), then Text typed and imported."""
        self.menu("ファイル(F)", "新規作成 (New)")
        field = self.memo_field()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        field.send_keys(text.replace("\n", Keys.ENTER)) # WebKit's driver types "\n" as no key
        column = self.browser.find_element(By.ID, "startcol")
        column.clear()
        column.send_keys(str(start_column))
        self.browser.find_element(By.ID, "import").click()

    def assert_figure(self, *arguments, data=None):
        """The figure is quartaplot-cli's, pixel for pixel, once the events
        the driver sent have reached the page (WebKit's driver returns
        before a right click's)."""
        source = "-" if data is not None else BUILTIN
        expected = bmp_pixels(cli("render", "--format=bmp", *arguments, "-o", "-", source, data=data))
        try:
            WebDriverWait(self.browser, 5).until(lambda b: self.canvas_rows() == expected)
        except TimeoutException:
            self.assertEqual(self.canvas_rows(), expected)

    def assert_message(self, text):
        """The error box in the page says Text, holds the focus, and OK
        closes it."""
        message = self.browser.find_element(By.ID, "message-text")
        WebDriverWait(self.browser, 10).until(lambda b: message.is_displayed())
        self.assertEqual(message.text, text)
        self.assertEqual(message.get_attribute("role"), "alert")
        ok = self.browser.switch_to.active_element
        self.assertEqual(ok.get_attribute("id"), "message-ok")
        ok.click()
        self.assertFalse(self.shown("message"))

    def shown(self, element_id):
        return self.browser.find_element(By.ID, element_id).is_displayed()

    def test_the_first_figure_is_quartaplot_clis(self):
        """The engine's, and the picture shown until it comes, drawn by the
        engine at build time: both quartaplot-cli's."""
        self.assertEqual(self.canvas_rows(), bmp_pixels(cli("render", "--format=bmp", "-o", "-", BUILTIN)))
        with open(os.path.join(SITE, "first-figure.png"), "rb") as picture:
            self.assertEqual(picture.read(), cli("render", "--format=png", "-o", "-", BUILTIN))
        self.assertEqual(self.browser.find_elements(By.ID, "first-figure"), []) # gone once the engine has drawn

    def test_the_summary_is_summary_json(self):
        summary = self.browser.execute_script("return quartaplot.engine.call('qp_summary_json').ok")
        self.assertEqual(json.loads(summary), json.loads(cli("summary", "--json", BUILTIN)))


    def test_typed_data_is_imported(self):
        data = "1\n2\n3\n4\n10\n2.5\n"
        self.import_typed(data)
        self.assertFalse(self.shown("panel"))
        self.assert_figure(data=data.encode())
        grid = self.browser.find_elements(By.CSS_SELECTOR, "#grid tr td:first-child")
        # The grid lists the values as read, as the window's does.
        self.assertEqual([cell.text.strip() for cell in grid], ["1.00", "2.00", "3.00", "4.00", "10.00", "2.50"])

    def test_every_method_and_both_clicks(self):
        for method in range(1, 7):
            self.menu("計算方式(E)", "方式%d" % method)
            self.assert_figure("--method=%d" % method)
        figure = self.browser.find_element(By.ID, "figure")
        figure.click()
        self.assert_figure("--horizontal")
        if ENGINE == "webkit":
            # WebKit's driver lets a right click go with the left button,
            # which the page takes for a click too: the right click's event
            # is sent as it comes.
            self.browser.execute_script(
                "arguments[0].dispatchEvent(new MouseEvent('contextmenu', {button: 2, bubbles: true, cancelable: true}))",
                figure)
        else:
            ActionChains(self.browser).context_click(figure).perform()
        self.assert_figure("--horizontal", "--minmax-whiskers")
        self.menu("表示 (V)", "縦⇔横")
        self.menu("表示 (V)", "ひげの範囲を変更")
        self.assert_figure()

    def test_every_screen_opens_and_closes(self):
        self.menu("ヘルプ (H)", "使い方")
        screen = self.browser.find_element(By.ID, "screen")
        self.assertIn("ファイル読み込み（Ctrl-O でも可）", screen.text)
        screen.click()
        self.assertFalse(self.shown("screen"))
        self.menu("ヘルプ (H)", "計算方式")
        self.assertIn("方式6", screen.text)
        screen.click()
        self.assertTrue(self.shown("tables"))
        self.browser.find_element(By.ID, "tables").click()
        self.assertFalse(self.shown("tables"))
        self.menu("計算方式(E)", "計算の手順(W)", "1列目")
        self.assertEqual(screen.text.split("\n")[0], "  計算の手順　1列目　方式6")
        self.assertEqual(screen.get_property("textContent"),
                         "\n" + cli("explain", "--column=1", BUILTIN).decode() + "\n  　　　　　　［閉じる］")
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.assertFalse(self.shown("screen"))
        self.assertTrue(self.shown("figure"))

    def test_the_figure_in_words(self):
        """A screen reader finds the figure's numbers in a table (the
        numbers the figure writes), the canvas named by its caption, and
        each change said in a polite live region."""
        def table():
            return self.browser.execute_script(
                "const t = document.getElementById('figure-text');"
                "return [t.caption.textContent, [...t.rows].map(r => [...r.cells].map(c => c.textContent))];")
        caption, rows = table()
        self.assertEqual(caption, "方式6 の箱ひげ図: 箱 4 個")
        self.assertEqual(self.browser.find_element(By.ID, "figure").get_attribute("aria-label"), caption)
        self.assertEqual(rows[0], ["列", "N", "平均", "下のひげの端", "第1四分位", "中央値", "第3四分位", "上のひげの端",
                                   "外れ値"])
        written = {text for kind, _, text in svg_elements(cli("render", "--format=svg", "-o", "-", BUILTIN))
                   if kind == "text"}
        for row in rows[1:]:
            self.assertTrue(set(row[2:8]) <= written, row)
        self.assertEqual([row[0] for row in rows[1:]], ["1列目", "2列目", "3列目", "4列目"])
        self.menu("計算方式(E)", "方式3")
        news = self.browser.find_element(By.ID, "figure-news")
        self.assertEqual(news.get_attribute("aria-live"), "polite")
        _, rows = table()
        self.assertEqual(news.get_property("textContent"),
                         "方式3 の箱ひげ図: 箱 4 個: " + "; ".join(
                             "%s 中央値 %s、第1四分位 %s、第3四分位 %s" % (row[0], row[5], row[4], row[6]) for row in rows[1:]))

    def test_the_menus_roles_and_states(self):
        """A screen reader hears a menu bar: each menu's title says whether
        it is open, the methods are one of a group with the one in use
        checked, the captions a check; Option and a letter on a Mac's
        keyboard (another character, the same key) opens a menu too."""
        self.assertEqual(self.browser.find_element(By.ID, "menubar").get_attribute("role"), "menubar")
        self.menu("計算方式(E)")
        title = self.browser.find_element(By.CSS_SELECTOR, ".menu.open > .title")
        self.assertEqual(title.get_attribute("aria-expanded"), "true")
        methods = [(item.get_attribute("role"), item.get_attribute("aria-checked"))
                   for item in self.browser.find_elements(By.CSS_SELECTOR, ".menu.open > .items > .item")[:6]]
        self.assertEqual(methods, [("menuitemradio", "false")] * 5 + [("menuitemradio", "true")])
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.assertEqual(title.get_attribute("aria-expanded"), "false")
        self.menu("表示 (V)")
        captions = next(item for item in self.browser.find_elements(By.CSS_SELECTOR, ".menu.open .item")
                        if item.find_element(By.CSS_SELECTOR, "span").text == "図に列名と方式を書く")
        self.assertEqual((captions.get_attribute("role"), captions.get_attribute("aria-checked")),
                         ("menuitemcheckbox", "false"))
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.browser.execute_script("document.dispatchEvent(new KeyboardEvent('keydown',"
                                    " {key: '\u0192', code: 'KeyF', altKey: true, bubbles: true}))")
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, ".menu.open > .title").text, "ファイル(F)")

    def test_screens_take_the_focus_and_give_it_back(self):
        """A screen opened takes the focus, so that the keys scroll it; Esc
        closes it, and the data entry panel too, the focus back where it
        was; a comparison's row opens its worked example by Enter."""
        active = lambda: self.browser.switch_to.active_element.get_attribute("id")
        self.menu("ヘルプ (H)", "使い方")
        self.assertEqual(active(), "screen")
        self.browser.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.shown("screen"))
        self.menu("計算方式(E)", "6方式の比較")
        row = next(line for line in self.browser.find_elements(By.CSS_SELECTOR, "#screen .line[role=button]")
                   if line.text.strip().startswith("方式3"))
        row.send_keys(Keys.ENTER)
        self.assertEqual(self.browser.find_element(By.ID, "screen").text.split("\n")[0], "  計算の手順　1列目　方式3")
        self.menu("ファイル(F)", "新規作成 (New)")
        self.assertEqual(self.browser.switch_to.active_element, self.memo_field())
        self.browser.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.shown("panel"))
        self.assertTrue(self.shown("figure"))

    def test_the_six_methods_compared(self):
        self.menu("計算方式(E)", "6方式の比較")
        screen = self.browser.find_element(By.ID, "screen")
        current = screen.find_elements(By.CSS_SELECTOR, ".line.current")
        self.assertEqual([line.text.split()[:2] for line in current], [["●", "方式6"]] * 4)
        self.assertTrue(screen.find_elements(By.CSS_SELECTOR, ".difference"))
        # A click on column 1's row of method 3: its worked example by that
        # method; the figure keeps its own.
        row = next(line for line in screen.find_elements(By.CSS_SELECTOR, ".line")
                   if line.text.strip().startswith("方式3")) # column 1's, the first
        row.click()
        self.assertEqual(screen.get_property("textContent"),
                         "\n" + cli("explain", "--method=3", "--column=1", BUILTIN).decode() + "\n  　　　　　　［閉じる］")
        self.assert_figure()

    def test_a_shift_jis_file_is_opened(self):
        data = "身長,体重\n150.5,40\n160,52\n171.5,61\n158,49\n149,44\n".encode("cp932")
        self.menu("ファイル(F)", "新規作成 (New)")
        with tempfile.NamedTemporaryFile(suffix=".csv", dir=self.downloads, delete=False) as file:
            file.write(data)
        self.browser.find_element(By.ID, "file").send_keys(file.name)
        memo = self.browser.find_element(By.ID, "memo")
        WebDriverWait(self.browser, 10).until(lambda b: memo.get_property("value"))
        self.assertTrue(memo.get_property("value").startswith("身長,体重\n150.5,40\n"))
        self.browser.find_element(By.ID, "import").click()
        self.assert_figure(data=data)
        # The header's names are the grid's captions.
        self.assertEqual([cell.text for cell in self.browser.find_elements(By.CSS_SELECTOR, "#grid th")],
                         ["身長", "体重", "", ""])

    def test_a_table_is_read_as_chosen(self):
        """A gradebook as a spreadsheet saves it: its fields offered as the
        window offers them, the choice changed as a user changes it, and the
        figure quartaplot-cli draws of the same choice."""
        rows = ["組,番号,氏名,国語,数学"] + ["%d組,%d,生徒%d,%s,%d" % (1 + i // 6, i % 6 + 1, i, "欠" if i == 4 else 50 + i * 7 % 40,
                                                          40 + i * 11 % 55) for i in range(18)]
        data = ("\r\n".join(rows) + "\r\n").encode("cp932")
        self.menu("ファイル(F)", "新規作成 (New)")
        with tempfile.NamedTemporaryFile(suffix=".csv", dir=self.downloads, delete=False) as file:
            file.write(data)
        self.browser.find_element(By.ID, "file").send_keys(file.name)
        WebDriverWait(self.browser, 10).until(lambda b: self.shown("choice"))
        self.assertFalse(self.browser.find_element(By.ID, "startcol").is_enabled())
        selects = self.browser.find_elements(By.CSS_SELECTOR, "#fields select")
        roles = lambda: [Select(s).first_selected_option.text for s in self.browser.find_elements(By.CSS_SELECTOR, "#fields select")]
        self.assertEqual(roles(), ["グループ", "使わない", "使わない", "値", "使わない"])
        Select(selects[4]).select_by_visible_text("値")
        self.assertEqual(roles(), ["グループ", "使わない", "使わない", "使わない", "値"])
        ticks = self.browser.find_elements(By.CSS_SELECTOR, "#group-list input")
        self.assertEqual([t.find_element(By.XPATH, "..").text for t in ticks], ["1組", "2組", "3組"])
        ticks[1].click()
        self.assertEqual(self.browser.find_element(By.ID, "choice-text").text,
                         "「組」ごとに「数学」の箱を 2 つ描きます: 1組、3組\nほかのグループ (2組) は読みません。")
        self.browser.find_element(By.ID, "import").click()
        self.assertFalse(self.shown("panel"))
        self.assert_figure("--group-by=組", "--columns=数学", "--groups=1組,3組", data=data)
        # No value field: the import waits for one.
        self.menu("表示 (V)", "入力エリア (Data)")
        Select(self.browser.find_elements(By.CSS_SELECTOR, "#fields select")[4]).select_by_visible_text("使わない")
        self.assertFalse(self.browser.find_element(By.ID, "import").is_enabled())
        self.assertEqual(self.browser.find_element(By.ID, "choice-text").text, "値の欄を選んでください。")

    def test_a_workbook_and_its_sheets(self):
        """A workbook opens at its first sheet, another sheet is read when
        chosen, and its table reads as quartaplot-cli reads the same file; a
        picture is refused, saying what it is."""
        workbook = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "workbook.xlsx")
        self.menu("ファイル(F)", "新規作成 (New)")
        self.browser.find_element(By.ID, "file").send_keys(os.path.abspath(workbook))
        memo = self.browser.find_element(By.ID, "memo")
        WebDriverWait(self.browser, 10).until(lambda b: memo.get_property("value"))
        self.assertEqual(memo.get_property("value"), "組,氏名,数学\n1組,青木,70\n1組,上田\n2組,井上,欠\n2組,江藤,65.5\n")
        sheet = Select(self.browser.find_element(By.ID, "sheet"))
        self.assertEqual([o.text for o in sheet.options], ["成績", "メモ"])
        self.browser.find_element(By.ID, "skip").click()
        self.browser.find_element(By.ID, "import").click()
        summary = self.browser.execute_script("return quartaplot.engine.call('qp_summary_json').ok")
        read = json.loads(cli("summary", "--json", "--group-by=組", "--skip-missing", os.path.abspath(workbook)))
        for column in read["columns"]:  # what the page's summary leaves out: the import's report
            column.pop("name", None)
            column["skipped"] = 0
        self.assertEqual(json.loads(summary), read)
        self.menu("表示 (V)", "入力エリア (Data)")
        sheet.select_by_visible_text("メモ")
        self.assertTrue(memo.get_property("value").startswith("日付,値,言葉\n2024-04-01,0.1,"))
        with open(os.path.join(self.downloads, "picture.png"), "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR")
        self.browser.find_element(By.ID, "file").send_keys(file.name)
        self.assert_message("ファイル picture.png は画像です\n表計算ソフトで開いて CSV (コンマ区切り) か .xlsx で保存し、"
                            "それを開いてください.")
        self.assertFalse(self.shown("sheets"))

    def test_a_file_that_cannot_be_read_keeps_the_memo(self):
        """Too large, empty, no text at all (a picture), or a workbook made to
        swell (a run of four billion spaces): said so, the memo as it was."""
        self.import_typed("1\n2\n3\n4\n")
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.CONTROL, "e")
        save = "\n表計算ソフトで開いて CSV (コンマ区切り) か .xlsx で保存し、それを開いてください."
        swells = io.BytesIO()
        with zipfile.ZipFile(swells, "w") as workbook:
            workbook.writestr("content.xml", '<c xmlns:t="t" xmlns:x="x"><t:table><t:table-row><t:table-cell>'
                                             '<x:p><x:s x:c="4000000000"/></x:p></t:table-cell></t:table-row>'
                                             '</t:table></c>')
        for name, data, message in (("big.txt", b"1\n" * 600000, "ファイル big.txt は 1 MiB を超えています."),
                                    ("empty.txt", b"", "ファイル empty.txt は空です."),
                                    ("figure.png", cli("render", "--format=png", "-o", "-", BUILTIN),
                                     "ファイル figure.png は画像です" + save),
                                    ("swelling.ods", swells.getvalue(), "ファイル swelling.ods は 1 MiB を超えています.")):
            with open(os.path.join(self.downloads, name), "wb") as file:
                file.write(data)
            self.browser.find_element(By.ID, "file").send_keys(file.name)
            self.assert_message(message)
            self.assertEqual(self.browser.find_element(By.ID, "memo").get_property("value"), "1\n2\n3\n4\n")
            os.remove(file.name)

    def test_an_import_that_fails_keeps_the_panel_and_the_start_column_is_kept_in_range(self):
        self.import_typed("1,2,3,4,5\n")
        self.assert_message("範囲チェックエラー\n1 行目に 5 個の欄: 読めるのは 4 列までです\n"
                            "表の先頭に見出しの行 (欄の名前) があれば、読む欄を選べます.")
        self.assertTrue(self.shown("panel"))
        data = "1\n2\n3\n4\n10\n"
        self.import_typed(data, start_column=7)
        self.assertEqual(self.browser.find_element(By.ID, "startcol").get_property("value"), "4")
        self.assert_figure("--start-column=4", data=data.encode())

    def test_captions_in_the_cut_font_and_its_slices(self):
        """The captions the figure writes itself come from the cut font the
        page starts with; names with other characters bring the slices of
        the whole font that hold them, and no other."""
        fonts = ("return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())"
                 ".filter(name => name.endsWith('.ttf'))")
        self.menu("表示 (V)", "図に列名と方式を書く")
        self.assert_figure("--labels")
        self.assertEqual(self.browser.execute_script(fonts), [])
        data = "身長,体重\n150.5,40\n160,52\n171.5,61\n158,49\n149,44\n"
        self.import_typed(data)
        expected = bmp_pixels(cli("render", "--format=bmp", "--labels", "-o", "-", "-", data=data.encode()))
        WebDriverWait(self.browser, 10).until(lambda b: self.canvas_rows() == expected)
        with open(os.path.join(SITE, "fonts", "slices.json")) as table:
            ranges = json.load(table)
        needed = {"ipagp-%02d.ttf" % next(n for n, (first, last) in enumerate(ranges) if first <= ord(c) <= last)
                  for c in "身長体重"}
        self.assertEqual(sorted(self.browser.execute_script(fonts)), sorted(needed))

    def test_the_figure_is_downloaded(self):
        for extension, name in (("png", "PNG"), ("svg", "SVG"), ("bmp", "ビットマップ")):
            self.menu("ファイル(F)", "図を保存 (Bitmap)", "%s (*.%s)" % (name, extension))
            path = os.path.join(self.downloads, "figure." + extension)
            WebDriverWait(self.browser, 10).until(lambda b: os.path.exists(path) and os.path.getsize(path) > 0)
            with open(path, "rb") as saved:
                self.assertEqual(saved.read(), cli("render", "--format=" + extension, "-o", "-", BUILTIN))
            os.remove(path)

    def printed(self):
        """印刷 from the menu, the browser's dialog left out: what the page
        prints, as print media shows it."""
        self.browser.execute_script("window.print = () => { window.printed = true; }")
        self.menu("ファイル(F)", "印刷 (Print)")
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script("return window.printed"))
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assertEqual([self.shown(element) for element in ("menubar", "client", "print")], [False, False, True])
            svg = self.browser.execute_script(
                "return new XMLSerializer().serializeToString(document.querySelector('#print svg'))")
            text = [pre.get_property("textContent") for pre in self.browser.find_elements(By.CSS_SELECTOR, "#print pre")]
            return text, svg_elements(svg.encode())
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_the_figure_and_a_handout_are_printed(self):
        self.needs_devtools("print media")
        # The figure alone, as lines and text: the SVG that render writes.
        self.assertEqual(self.printed(),
                         ([], svg_elements(cli("render", "--format=svg", "-o", "-", BUILTIN))))
        # With a worked example open, its text above the figure by its method,
        # with the captions and its column marked.
        self.menu("計算方式(E)", "6方式の比較")
        row = next(line for line in self.browser.find_elements(By.CSS_SELECTOR, "#screen .line")
                   if line.text.strip().startswith("方式3"))
        row.click()
        text, svg = self.printed()
        self.assertEqual(text, [cli("explain", "--method=3", "--column=1", BUILTIN).decode()])
        captions = [element[2] for element in svg if element[0] == "text"]
        self.assertIn("▲ 1列目", captions)
        self.assertIn("方式3", captions)
        self.assertNotEqual(svg, svg_elements(cli("render", "--format=svg", "--labels", "-o", "-", BUILTIN)))

    def test_a_dropped_file_is_read(self):
        data = "身長,体重\n150.5,40\n160,52\n171.5,61\n158,49\n149,44\n".encode("cp932")
        self.menu("ファイル(F)", "新規作成 (New)")
        self.browser.execute_script(
            "const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));"
            "const dropped = new DataTransfer(); dropped.items.add(new File([bytes], 'data.csv'));"
            "document.getElementById('memo').dispatchEvent("
            "    new DragEvent('drop', {dataTransfer: dropped, bubbles: true, cancelable: true}));",
            base64.b64encode(data).decode())
        memo = self.browser.find_element(By.ID, "memo")
        WebDriverWait(self.browser, 10).until(lambda b: memo.get_property("value").startswith("身長,体重\n"))
        self.browser.find_element(By.ID, "import").click()
        self.assert_figure(data=data)

    def test_the_figure_is_copied(self):
        self.needs_devtools("a clipboard permission")
        self.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.url, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.menu("ファイル(F)", "図をコピー (Copy)")
        copied = self.browser.execute_async_script(
            "const done = arguments[0];"
            "(async () => { for (;;) { try {"
            "  const [item] = await navigator.clipboard.read();"
            "  const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());"
            "  return done(btoa(String.fromCharCode(...bytes)));"
            "} catch (error) { await new Promise(r => setTimeout(r, 100)); } } })();")
        # What the clipboard keeps is the browser's PNG of the same pixels.
        self.assertEqual(png_pixels(self.browser, copied),
                         bmp_pixels(cli("render", "--format=bmp", "-o", "-", BUILTIN)))

    def test_a_tap_turns_the_boxes(self):
        self.needs_devtools("touch")
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            self.tap(self.browser.find_element(By.ID, "figure"))
            self.assert_figure("--horizontal")
            # A long press is the right click, once.
            self.tap(self.browser.find_element(By.ID, "figure"), hold=0.8)
            self.assert_figure("--horizontal", "--minmax-whiskers")
            self.menu("ヘルプ (H)", "使い方")
            self.assertIn("タッチ画面では，図を長押ししてもひげの範囲を変更できます。",
                          self.browser.find_element(By.ID, "screen").text)
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_submenus_by_pointer_keyboard_and_tap(self):
        # Pointed at, a submenu's items are black on white.
        self.menu("ファイル(F)", "図を保存 (Bitmap)", "PNG (*.png)")
        os.remove(WebDriverWait(self.browser, 10).until(
            lambda b: os.path.exists(p := os.path.join(self.downloads, "figure.png")) and p))
        self.menu("表示 (V)", "言語 (L)", choose=False)
        english = next(item for item in self.browser.find_elements(By.CSS_SELECTOR, ".menu.open .item .item")
                       if item.text == "English")
        self.assertIn(english.value_of_css_property("color"), ("rgba(0, 0, 0, 1)", "rgb(0, 0, 0)"))
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        # Ctrl+B opens the image types, as the window's opens its save dialog;
        # the arrows and Enter choose one.
        body = self.browser.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.CONTROL, "b")
        focused = self.browser.switch_to.active_element
        self.assertEqual(focused.find_element(By.CSS_SELECTOR, "span").text, "ビットマップ (*.bmp)")
        focused.send_keys(Keys.ARROW_DOWN)
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        path = os.path.join(self.downloads, "figure.png")
        WebDriverWait(self.browser, 10).until(lambda b: os.path.exists(path) and os.path.getsize(path) > 0)
        os.remove(path)
        # Alt and the underlined letter open a menu.
        body.send_keys(Keys.ALT, "h")
        self.assertEqual(self.browser.switch_to.active_element.text, "使い方")
        body.send_keys(Keys.ESCAPE)
        # On a tablet: a tap on 言語 opens it, a tap on English chooses it.
        self.needs_devtools("touch")
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            self.tap(next(t for t in self.browser.find_elements(By.CSS_SELECTOR, "#menubar .title")
                          if t.text == "表示 (V)"))
            for name in ("言語 (L)", "English"):
                self.tap(next(item for item in self.browser.find_elements(By.CSS_SELECTOR, ".menu.open .item")
                              if item.find_element(By.CSS_SELECTOR, "span").text == name))
            WebDriverWait(self.browser, 10).until(
                lambda b: b.find_element(By.CSS_SELECTOR, "#menubar .title").text == "File")
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.menu("View", "Language", "日本語")

    def tap(self, element, hold=0):
        """A touch on Element's middle, held for Hold seconds."""
        x, y = self.browser.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
            element)
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(hold)
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_narrow_screens_and_zoom_scale_the_figure(self):
        """At 100 % the canvas is the figure pixel for pixel; a narrow window,
        and the browser's zoom (a wider device pixel, a narrower page),
        scale it to fit, its pixels the same, but never below 9/10 of its
        size (its labels 9 px high): narrower, it scrolls in its box. The
        panel's bar stays in view as the page scrolls."""
        size = "const r = document.getElementById('figure').getBoundingClientRect(); return [r.width, r.height];"
        self.assertEqual(self.browser.execute_script(size), [704, 614])
        self.needs_devtools("a device's width and pixel ratio")
        for width, scale, shown in ((390, 2, 634), (640, 2, 640), (680, 1, 680)):
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                         {"width": width, "height": 600, "deviceScaleFactor": scale, "mobile": True})
            try:
                shown_width, shown_height = self.browser.execute_script(size)
                self.assertEqual(round(shown_width), shown)
                self.assertAlmostEqual(shown_height / shown_width, 614 / 704, places=2)
                self.assertEqual(self.browser.execute_script(
                    "const box = document.getElementById('figurebox'); return box.scrollWidth > box.clientWidth"),
                    shown > width)
                self.browser.find_element(By.ID, "figure").click()
                self.assert_figure("--horizontal")
                self.browser.find_element(By.ID, "figure").click()
                self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.CONTROL, "e")
                self.browser.execute_script("scrollTo(0, document.getElementById('panel').offsetTop - 100)")
                bar = self.browser.execute_script(
                    "return document.querySelector('#panel .bar').getBoundingClientRect().bottom - innerHeight")
                self.assertLessEqual(bar, 0)
                self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
            finally:
                self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_the_memo_edits_as_a_text_field(self):
        """The memo draws only the lines in view, the caret's line a text
        field of the browser's: keys within a line are the browser's,
        across lines the memo's, and undo takes back either; the mouse puts
        the caret; half a million lines are edited as a few."""
        memo = self.browser.find_element(By.ID, "memo")
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.CONTROL, "e")
        cases = (
            (["1", Keys.ENTER, "2", Keys.ENTER, "34"], "1\n2\n34"),
            (["12", Keys.ENTER, "3", Keys.HOME, Keys.BACKSPACE], "123"),                       # joined
            (["12", Keys.ENTER, "3", Keys.UP, Keys.END, Keys.DELETE, "x"], "12x3"),
            (["1", Keys.ENTER, "2", Keys.ENTER, "3", Keys.UP, Keys.SHIFT + Keys.UP, Keys.DELETE], "1\n3"),
            (["a", Keys.ENTER, "b", Keys.CONTROL + "a", "z"], "z"),
            (["ab", Keys.ENTER, "cd", Keys.BACKSPACE, Keys.HOME, Keys.BACKSPACE, Keys.CONTROL + "z"], "ab\nc"),
            (["ab", Keys.ENTER, "c", Keys.CONTROL + "z", Keys.CONTROL + "z", Keys.CONTROL + "y"], "ab\n"),
            (["1,2", Keys.ENTER, "3,4", Keys.CONTROL + Keys.HOME, Keys.ARROW_RIGHT, Keys.SHIFT + Keys.ARROW_DOWN,
              "-"], "1-,4"),
        )
        for keys, value in cases:
            with self.subTest(keys=keys):
                self.browser.execute_script("arguments[0].value = ''; arguments[0].focus();", memo)
                for key in keys:
                    self.memo_field().send_keys(key)
                self.assertEqual(memo.get_property("value"), value)
        # A click on the second line's start puts the caret there.
        self.browser.execute_script("arguments[0].value = '111\\n222\\n333';", memo)
        second = memo.find_element(By.CSS_SELECTOR, '[data-line="1"]')
        ActionChains(self.browser).move_to_element_with_offset(second, -second.size["width"] // 2 + 1, 0).click().perform()
        ActionChains(self.browser).send_keys("x").perform() # to the focus, where WebKit's driver keeps the caret
        self.assertEqual(memo.get_property("value"), "111\nx222\n333")
        # Many lines: only those in view are drawn.
        self.browser.execute_script("arguments[0].value = '1\\n'.repeat(460800); arguments[0].focus();", memo)
        for end, typed in ((Keys.END, "9"), (Keys.HOME, "8")):
            ActionChains(self.browser).key_down(Keys.CONTROL).send_keys(end).key_up(Keys.CONTROL).send_keys(
                typed).perform()
        value = memo.get_property("value")
        self.assertEqual((value[:3], value[-3:], value.count("\n")), ("81\n", "1\n9", 460800))
        self.assertLess(self.browser.execute_script("return arguments[0].querySelectorAll('[data-line]').length", memo),
                        100)
        # A spreadsheet's 20,000 rows pasted at the start: more lines than a call takes arguments.
        self.browser.execute_script(
            "const text = '1\\t2\\n'.repeat(20000), data = new DataTransfer(); data.setData('text/plain', text);"
            "arguments[0].dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, dataType: 'text/plain',"
            "                                                        data: text, bubbles: true, cancelable: true}));",
            memo)
        value = memo.get_property("value")
        self.assertEqual((value[:9], value.count("\n")), ("81,2\n1,2\n", 480800))

    def test_a_spreadsheets_cells_keep_their_columns(self):
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.CONTROL, "e")
        memo = self.browser.find_element(By.ID, "memo")
        self.browser.execute_script(
            "arguments[0].value = ''; arguments[0].focus();"
            "const text = '1\\t\\t3\\n4\\t5\\t6\\n';"
            "const data = new DataTransfer(); data.setData('text/plain', text);"
            # Firefox takes a made paste's data from its own two fields only.
            "arguments[0].dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, dataType: 'text/plain',"
            "                                                        data: text, bubbles: true, cancelable: true}));",
            memo)
        self.assertEqual(memo.get_property("value"), "1,,3\n4,5,6\n")

    def test_nothing_is_sent_after_load(self):
        """The page asks the server for nothing once it has shown its first
        figure, whatever the user does: the data stay in the browser."""
        # The browser fetches the page's icons when it likes (initiator
        # "other"), sometimes after the first figure: not the page's asking.
        count = "return performance.getEntriesByType('resource').filter(e => e.initiatorType !== 'other').length"
        loaded = self.browser.execute_script(count)
        self.import_typed("5\n6\n7\n8\n20\n")
        self.menu("計算方式(E)", "方式1")
        self.menu("計算方式(E)", "6方式の比較")
        self.menu("ヘルプ (H)", "使い方")
        self.menu("ヘルプ (H)", "計算方式")
        self.browser.find_element(By.ID, "screen").click()
        self.menu("表示 (V)", "言語 (L)", "English")
        self.menu("Help", "How to use")
        self.menu("View", "Language", "日本語")
        self.assertEqual(self.browser.execute_script(count), loaded)

    def test_offline_once_loaded(self):
        """Once loaded, the page comes from the service worker's cache of its
        release: while the server answers 503, then offline. Only good
        answers are kept, and a new release replaces the old cache."""
        caches = ("const done = arguments[0]; caches.keys().then(names => Promise.all(names.map(name =>"
                  " caches.open(name).then(c => c.keys()).then(keys => Promise.all(keys.map(k => caches.match(k))))"
                  " .then(answers => [name, answers.every(a => a.ok),"
                  "                   answers.map(a => new URL(a.url).pathname.slice(1) || './')])))).then(done);")
        WebDriverWait(self.browser, 20).until(
            lambda b: b.execute_script("return navigator.serviceWorker.controller !== null") or b.refresh())
        with open(os.path.join(SITE, "sw.js")) as worker:
            lines = worker.readlines()
        release = next(line.split('"')[1] for line in lines if line.startswith("const Cache"))
        files = json.loads(next(line for line in lines if line.startswith("const Files")).split("=")[1].split(";")[0])
        # The release kept whole before the server fails.
        WebDriverWait(self.browser, 20).until(lambda b: any(
            name == release and set(files) <= set(kept) for name, _, kept in b.execute_async_script(caches)))
        self.server.failing = True
        try:
            try:
                self.setUp()
            except TimeoutException:
                # WebKitGTK now and then leaves its first navigation while
                # the server fails unanswered (3 of 9 full runs); a reload,
                # as the user would do, comes from the cache.
                self.setUp()
            self.assert_figure()
            [(name, good, kept)] = self.browser.execute_async_script(caches)
            self.assertEqual((name, good), (release, True))
            self.assertLessEqual(set(files), set(kept))
        finally:
            self.server.failing = False
        # A new release, in a site of its own on the same server.
        site = tempfile.mkdtemp()
        shutil.copytree(SITE, site, dirs_exist_ok=True)
        with open(os.path.join(site, "sw.js"), "r+") as worker:
            text = worker.read().replace(release, release + "-next")
            worker.seek(0)
            worker.write(text)
        self.server.RequestHandlerClass = functools.partial(Quiet, directory=site)
        try:
            # Looked for again until found: the browser may have looked just before.
            update = ("const done = arguments[0]; navigator.serviceWorker.getRegistration().then(r => r.update())"
                      ".then(() => done(), () => done());")
            WebDriverWait(self.browser, 30).until(lambda b: b.execute_async_script(update) or [
                name for name, *_ in b.execute_async_script(caches)] == [release + "-next"])
        finally:
            self.server.RequestHandlerClass = functools.partial(Quiet, directory=SITE)
        self.needs_devtools("going offline")
        self.browser.execute_cdp_cmd("Network.enable", {})
        self.browser.execute_cdp_cmd("Network.emulateNetworkConditions",
                                     {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            self.setUp()
            self.assert_figure()
        finally:
            self.browser.execute_cdp_cmd("Network.emulateNetworkConditions",
                                         {"offline": False, "latency": 0, "downloadThroughput": -1,
                                          "uploadThroughput": -1})

    def test_a_file_that_does_not_come_is_said_not_read(self):
        site = tempfile.mkdtemp()
        shutil.copytree(SITE, site, dirs_exist_ok=True)
        os.remove(os.path.join(site, "builtin-samples.txt"))
        server = serve(site)
        try:
            self.browser.get("http://127.0.0.1:%d/" % server.server_address[1])
            message = self.browser.find_element(By.ID, "message-text")
            WebDriverWait(self.browser, 30).until(lambda b: message.is_displayed())
            self.assertTrue(message.text.startswith("Quartaplot: builtin-samples.txt: 404"), message.text)
            self.assertEqual(self.browser.find_element(By.ID, "memo").get_property("value"), "")
        finally:
            server.shutdown()

    def test_an_error_in_any_export_leaves_the_page_whole(self):
        """The engine's errors come back as answers, never as exceptions;
        and whichever export fails, the page shows the message and stays
        whole: its four menus, its figure, and the next command works."""
        self.assertEqual(self.browser.execute_script("return quartaplot.engine.call('qp_set_method', 9)"),
                         {"error": "範囲チェックエラー."})
        self.assertEqual(self.browser.execute_script("return quartaplot.engine.call('qp_file', 'exe')"),
                         {"error": "範囲チェックエラー."})
        self.assertEqual(self.browser.execute_script("return quartaplot.engine.call('qp_clipboard_error')"),
                         {"error": "図をクリップボードにコピーできません."})
        figure = lambda: self.browser.find_element(By.ID, "figure")
        imported = lambda: self.import_typed("1\n2\n3\n4\n")
        column1 = ("計算方式(E)", "計算の手順(W)", "1列目")
        # Each export, and a command that calls it.
        cases = [
            ("qp_state", lambda: self.menu("表示 (V)", choose=False)),
            ("qp_menus", lambda: self.menu("表示 (V)", choose=False)),
            ("qp_click", lambda: figure().click()),
            ("qp_figure", lambda: figure().click()),
            ("qp_set_method", lambda: self.menu("計算方式(E)", "方式2")),
            ("qp_set_captions", lambda: self.menu("表示 (V)", "図に列名と方式を書く")),
            ("qp_comparison", lambda: self.menu("計算方式(E)", "6方式の比較")),
            ("qp_choose_worked_example", lambda: self.menu(*column1)),
            ("qp_worked_example", lambda: self.menu(*column1)),
            ("qp_image_types", lambda: self.menu("ファイル(F)", "図を保存 (Bitmap)", choose=False)),
            ("qp_file", lambda: self.menu("ファイル(F)", "図を保存 (Bitmap)", "PNG (*.png)")),
            ("qp_print_figure", lambda: self.menu("ファイル(F)", "印刷 (Print)")),
            ("qp_handout_layout", lambda: self.menu("ファイル(F)", "印刷 (Print)")),
            ("qp_new", lambda: self.menu("ファイル(F)", "新規作成 (New)")),
            ("qp_import", lambda: (self.menu("表示 (V)", "入力エリア (Data)"),
                                   self.browser.find_element(By.ID, "import").click())),
            ("qp_table", lambda: (self.menu("表示 (V)", "入力エリア (Data)"),
                                  self.browser.find_element(By.ID, "import").click())),
            ("qp_samples", imported),
            ("qp_share_link", lambda: self.menu("ファイル(F)", "共有リンク (Link)")),
            ("qp_qr_file", lambda: (self.menu("ファイル(F)", "共有リンクの QR コード (QR)"),
                                    self.browser.find_element(By.ID, "qr-png").click())),
            ("qp_open_link", lambda: self.browser.execute_script(
                "location.hash = arguments[0]", self.share_link().split("#")[1])),
            ("qp_set_language", lambda: self.menu("表示 (V)", "言語 (L)", "English")),
            ("qp_labels", lambda: self.menu("表示 (V)", "言語 (L)", "English")),
        ]
        for name, command in cases:
            with self.subTest(name):
                self.setUp()
                self.browser.execute_script(
                    "window.print = () => {};"
                    "const engine = quartaplot.engine, call = engine.call;"
                    "engine.call = (name, ...args) => name === arguments[0] ? {error: 'failed: ' + name}"
                    "                                                      : call(name, ...args);"
                    "engine.real = call;", name)
                command()
                self.assert_message("failed: " + name)
                self.browser.execute_script("quartaplot.engine.call = quartaplot.engine.real;")
                self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#menubar > .menu")), 4)
                self.menu(*(("View", "Language", "日本語") if name == "qp_labels" else ("表示 (V)", "言語 (L)", "日本語")))
                self.menu("計算方式(E)", "方式1")
                # What the engine did before the failure shows now.
                self.assert_figure("--method=1", *(["--horizontal"] if name == "qp_figure" else []),
                                   data=b"1\n2\n3\n4\n" if name == "qp_samples" else None)

    def axe_violations(self):
        """What axe-core finds against WCAG 2.2 A and AA and its best
        practices in the page as it is now: each rule broken, with the
        elements that break it."""
        if not self.browser.execute_script("return typeof axe !== 'undefined'"):
            with open(AXE) as source:
                self.browser.execute_script(source.read())
        return self.browser.execute_async_script(
            "const done = arguments[0];"
            "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',"
            "                                                     'wcag22aa', 'best-practice']}})"
            "  .then(result => done(result.violations.map(v => v.id + ': ' +"
            "                       v.nodes.map(n => n.target.join(' ')).join(', '))));")

    def page_width(self, width):
        """The page as wide as Width CSS pixels (a phone's, in Chromium; the
        window's in the other engines), or None to end that; whether the
        engine could make it so narrow."""
        if ENGINE == "chromium":
            if width is None:
                self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            else:
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                             {"width": width, "height": 700, "deviceScaleFactor": 2, "mobile": True})
            return True
        self.browser.set_window_rect(0, 0, width or 1280, 700 if width else 900)
        return width is None or self.browser.execute_script("return innerWidth") == width

    def share_link(self):
        """The link that ファイル → 共有リンク shows, its dialog closed."""
        self.menu("ファイル(F)", "共有リンク (Link)")
        link = self.browser.find_element(By.ID, "share-link").get_property("value")
        self.browser.find_element(By.ID, "share-close").click()
        return link

    def open_link(self, link):
        """Link opened in a page of its own, as a student opens it."""
        self.browser.get("about:blank")
        self.browser.get(link)
        WebDriverWait(self.browser, 30).until(lambda b: b.execute_script("return document.body.dataset.ready"))

    def memo_text(self):
        return self.browser.find_element(By.ID, "memo").get_property("value")

    def screen_text(self):
        screen = self.browser.find_element(By.ID, "screen")
        return screen.get_property("textContent") if screen.is_displayed() else None

    def test_a_share_link_opens_what_it_was_made_of(self):
        """Each state of the page through its share link, opened afresh: the
        same memo, figure (quartaplot-cli's) and screen; the link is the one
        quartaplot-cli link makes of the same data and view."""
        data = "Height,Weight\n150,40\n152,NA\n160,44\n171,52\n149,38\n155,47\n"

        def typed():
            self.menu("ファイル(F)", "新規作成 (New)")
            self.memo_field().send_keys(data.replace("\n", Keys.ENTER))
            column = self.browser.find_element(By.ID, "startcol")
            column.clear()
            column.send_keys("2")
            self.browser.find_element(By.ID, "skip").click()
            self.browser.find_element(By.ID, "import").click()

        def view():
            self.menu("計算方式(E)", "方式3")
            self.menu("表示 (V)", "縦⇔横")
            self.menu("表示 (V)", "ひげの範囲を変更")
            self.menu("表示 (V)", "図に列名と方式を書く")

        comparison = lambda: self.menu("計算方式(E)", "6方式の比較")
        worked = lambda: self.menu("計算方式(E)", "計算の手順(W)", "2列目")
        cases = [
            ("the start", lambda: None, [], None),
            ("method 3, horizontal, extremes, captions", view,
             ["--method=3", "--horizontal", "--minmax-whiskers", "--labels"], None),
            ("data from column 2 read past NA", typed, ["--start-column=2", "--skip-missing"], data),
            ("the comparison", comparison, ["--comparison"], None),
            ("a worked example over the view", lambda: (view(), worked()),
             ["--method=3", "--horizontal", "--minmax-whiskers", "--labels", "--worked-example=2"], None),
        ]
        for name, reach, arguments, typed_data in cases:
            with self.subTest(name):
                self.setUp()
                reach()
                screen = self.screen_text()
                memo = self.memo_text()
                link = self.share_link()
                source = data.encode() if typed_data else None
                self.assertEqual(link, cli("link", "--base=" + self.url, *arguments, "-" if source else BUILTIN,
                                           data=source).decode().strip())
                self.open_link(link)
                self.assertEqual(self.memo_text(), memo)
                self.assertEqual(self.screen_text(), screen)
                figure = [a for a in arguments if a != "--comparison" and not a.startswith("--worked")]
                self.assert_figure(*figure, data=source)
                self.assertEqual(self.browser.find_element(By.ID, "startcol").get_property("value"),
                                 "2" if typed_data else "1")
                self.assertEqual(self.browser.find_element(By.ID, "skip").is_selected(), bool(typed_data))

    def test_a_share_link_keeps_a_tables_choice_and_a_worked_examples_method(self):
        """What only the page makes: a gradebook's fields chosen and its
        classes ticked, and a comparison's row opened by another method than
        the figure's; the link opens them as they were."""
        rows = ["組,番号,国語,数学"] + ["%d組,%d,%d,%d" % (1 + i // 6, i % 6 + 1, 50 + i * 7 % 40, 40 + i * 11 % 55)
                                        for i in range(18)]
        self.menu("ファイル(F)", "新規作成 (New)")
        with tempfile.NamedTemporaryFile(suffix=".csv", dir=self.downloads, delete=False) as file:
            file.write(("\r\n".join(rows) + "\r\n").encode("cp932"))
        self.browser.find_element(By.ID, "file").send_keys(file.name)
        WebDriverWait(self.browser, 10).until(lambda b: self.shown("choice"))
        Select(self.browser.find_elements(By.CSS_SELECTOR, "#fields select")[3]).select_by_visible_text("値")
        self.browser.find_elements(By.CSS_SELECTOR, "#group-list input")[0].click() # 1組 unticked
        self.browser.find_element(By.ID, "import").click()
        self.menu("計算方式(E)", "6方式の比較")
        row = next(line for line in self.browser.find_elements(By.CSS_SELECTOR, "#screen .line")
                   if line.text.strip().startswith("方式1")) # column 1's, 2組
        row.click()
        worked = self.screen_text()
        self.assertIn("方式1", worked.split("\n")[1])
        self.open_link(self.share_link())
        self.assertEqual(self.screen_text(), worked)
        data = ("\n".join(rows) + "\n").encode()
        self.assert_figure("--group-by=組", "--columns=数学", "--groups=2組,3組", data=data)
        self.menu("表示 (V)", "入力エリア (Data)")
        roles = [Select(s).first_selected_option.text for s in self.browser.find_elements(By.CSS_SELECTOR, "#fields select")]
        self.assertEqual(roles, ["グループ", "使わない", "使わない", "値"])
        self.assertEqual([t.is_selected() for t in self.browser.find_elements(By.CSS_SELECTOR, "#group-list input")],
                         [False, True, True])

    def test_the_largest_data_make_a_link_that_opens(self):
        """4 × 255 values of 17 digits, quartaplot-cli's link of them, opened
        in the browser: its figure and comparison."""
        values = itertools.accumulate(range(1020), lambda v, _: (v * 6364136223846793005 + 1442695040888963407) % 2 ** 64)
        digits = ["0.%017d" % (v % 10 ** 17) for v in values]
        data = "".join(",".join(digits[row * 4:row * 4 + 4]) + "\n" for row in range(255)).encode()
        link = cli("link", "--base=" + self.url, "--comparison", "-", data=data).decode().strip()
        self.assertGreater(len(link), 10000)
        self.open_link(link)
        self.assert_figure(data=data)
        self.assertEqual(self.memo_text(), data.decode())
        self.assertTrue(self.shown("screen"))

    def test_a_link_that_is_not_whole_changes_nothing(self):
        """A link cut short, from a newer version or too long is said, and the
        page stays as it was: the built-in figure at the start, the data
        typed in an open page; a whole link pasted into an open page opens."""
        link = self.share_link()
        self.open_link(link[:-6])
        self.assert_message("共有リンクが壊れています: リンクが最後までコピーされたか確かめてください.")
        self.assert_figure()
        self.import_typed("1\n2\n3\n4\n")
        for fragment, message in (
                ("2." + link.split("#1.")[1],
                 "共有リンクが新しい版の Quartaplot で作られています: ページを読み込み直すと開けることがあります."),
                ("1." + "A" * 70000, "共有リンクが長すぎます: 開けるのは 65536 文字までです.")):
            self.browser.execute_script("location.hash = arguments[0]", fragment)
            self.assert_message(message)
            self.assert_figure(data=b"1\n2\n3\n4\n")
            self.assertEqual(self.memo_text(), "1\n2\n3\n4\n")
        # A damaged link's message left open: the next link closes it.
        self.browser.execute_script("location.hash = 'garbage'")
        WebDriverWait(self.browser, 10).until(lambda b: self.shown("message"))
        self.browser.execute_script("location.hash = arguments[0]", link.split("#")[1])
        WebDriverWait(self.browser, 10).until(lambda b: self.memo_text() != "1\n2\n3\n4\n")
        self.assert_figure()
        self.assertFalse(self.shown("message"))

    def decoded(self, path):
        """What zbarimg reads of the QR code in the file at Path, an SVG
        through rsvg-convert."""
        if path.endswith(".svg"):
            subprocess.run([tool("rsvg-convert", "librsvg2-bin"), path, "-o", path + ".png"], check=True)
            path += ".png"
        return subprocess.run([tool("zbarimg", "zbar-tools"), "-q", "--raw", path], capture_output=True,
                              check=True).stdout.decode().strip()

    def test_the_qr_code_reads_back_as_the_link(self):
        """A class's data (40 values of two digits in 3 columns): the code on
        the screen, as large as the window lets it be, and saved as PNG and
        SVG, reads back as the link; the built-in data set's fine code is
        said to be so, and reads back too."""
        rows = "".join("%d,%d,%d\n" % (30 + i * 37 % 70, 30 + i * 53 % 70, 30 + i * 71 % 70) for i in range(40))
        self.import_typed(rows)
        link = self.share_link()
        self.assertLessEqual(len(link), 600)
        self.menu("ファイル(F)", "共有リンクの QR コード (QR)")
        code = self.browser.find_element(By.ID, "qr-code")
        self.assertEqual(self.browser.find_element(By.ID, "qr-link").text, link)
        self.assertFalse(self.shown("qr-warning"))
        # As large as the window lets it be: most of its narrower side.
        view = min(self.browser.execute_script("return [innerWidth, innerHeight]"))
        self.assertGreaterEqual(min(code.size["width"], code.size["height"]), view * 0.6)
        # What the window shows (WebKit's driver takes an element of a
        # dialog from the wrong place).
        shot = os.path.join(self.downloads, "shown.png")
        with open(shot, "wb") as png:
            png.write(self.browser.get_screenshot_as_png())
        self.assertEqual(self.decoded(shot), link)
        for extension in ("png", "svg"):
            path = os.path.join(self.downloads, "quartaplot-link." + extension)
            self.browser.find_element(By.ID, "qr-" + extension).click()
            WebDriverWait(self.browser, 10).until(lambda b: os.path.exists(path) and os.path.getsize(path) > 0)
            self.assertEqual(self.decoded(path), link)
            os.remove(path)
        self.browser.find_element(By.ID, "qr-close").click()
        self.assertFalse(self.shown("qr"))
        # The built-in data set: 58 values of four digits in each of 4 columns.
        self.setUp()
        self.menu("ファイル(F)", "共有リンクの QR コード (QR)")
        warning = self.browser.find_element(By.ID, "qr-warning")
        self.assertTrue(warning.is_displayed())
        self.assertTrue(warning.text.startswith("データが多いので QR コードが細かく (バージョン 2"), warning.text)
        with open(shot, "wb") as png:
            png.write(self.browser.get_screenshot_as_png())
        self.assertEqual(self.decoded(shot), self.browser.find_element(By.ID, "qr-link").text)

    def test_the_share_dialog(self):
        """It says where the data go, warns when the figure is not the memo's
        import, copies the link, and gives the focus back as it closes; data
        that cannot be imported make no link."""
        self.menu("表示 (V)", "入力エリア (Data)")
        self.menu("ファイル(F)", "共有リンク (Link)")
        self.browser.find_element(By.ID, "share-close").click()
        # As the dialog's close event comes, after the click.
        memo = self.memo_field()
        WebDriverWait(self.browser, 5).until(lambda b: b.switch_to.active_element == memo)
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.menu("ファイル(F)", "共有リンク (Link)")
        dialog = self.browser.find_element(By.ID, "share")
        self.assertIn("データはこのリンクの中にだけあり", dialog.text)
        self.assertFalse(self.shown("share-warning"))
        self.browser.find_element(By.ID, "share-copy").click()
        status = self.browser.find_element(By.ID, "share-status")
        WebDriverWait(self.browser, 5).until(lambda b: status.text)
        self.assertEqual(status.text, "リンクをコピーしました。")
        self.browser.switch_to.active_element.send_keys(Keys.ESCAPE)
        WebDriverWait(self.browser, 5).until(lambda b: not dialog.is_displayed())
        # The memo changed since its import (129.07 made 1129.07): the link
        # is of another figure.
        self.browser.execute_script("const memo = document.getElementById('memo'); memo.value = '1' + memo.value")
        self.menu("計算方式(E)", "6方式の比較")
        self.menu("ファイル(F)", "共有リンク (Link)")
        self.assertTrue(self.shown("share-warning"))
        self.browser.find_element(By.ID, "share-close").click()
        WebDriverWait(self.browser, 5).until(lambda b: b.switch_to.active_element.get_attribute("id") == "screen")
        self.assertTrue(self.shown("screen"))
        self.browser.execute_script("document.getElementById('memo').value = arguments[0]",
                                    "".join("%d\n" % row for row in range(300)))
        self.menu("ファイル(F)", "共有リンク (Link)")
        self.assert_message("範囲チェックエラー\n256 行目: 標本は 255 行までです.")
        self.assertFalse(self.shown("share"))

    def test_accessible_in_every_state(self):
        """axe-core finds nothing in any state of the page (at the start,
        each menu open, the data entry panel, each help screen, the
        reference tables, the comparison and a worked example), as wide as a
        desktop's window and as a phone, where nothing needs a sideways
        scroll but what scrolls in its own box."""
        states = {"start": lambda: None}
        for title in ("ファイル(F)", "表示 (V)", "計算方式(E)", "ヘルプ (H)"):
            states["menu " + title] = functools.partial(self.menu, title)
        states.update({
            "the data entry panel": lambda: self.menu("ファイル(F)", "新規作成 (New)"),
            "the usage help": lambda: self.menu("ヘルプ (H)", "使い方"),
            "the method help": lambda: self.menu("ヘルプ (H)", "計算方式"),
            "the reference tables": lambda: (self.menu("ヘルプ (H)", "計算方式"),
                                             self.browser.find_element(By.ID, "screen").click()),
            "the comparison": lambda: self.menu("計算方式(E)", "6方式の比較"),
            "a worked example": lambda: self.menu("計算方式(E)", "計算の手順(W)", "1列目"),
            "the share link": lambda: self.menu("ファイル(F)", "共有リンク (Link)"),
            "its QR code": lambda: self.menu("ファイル(F)", "共有リンクの QR コード (QR)"),
        })
        sideways = "return document.documentElement.scrollWidth - document.documentElement.clientWidth"
        for width in (None, 320, 390):
            try:
                if not self.page_width(width):
                    print("%s cannot make its window %d px wide: not tried there" % (ENGINE, width))
                    continue
                for state, reach in states.items():
                    with self.subTest(state, width=width):
                        self.setUp()
                        reach()
                        self.assertEqual(self.axe_violations(), [])
                        self.assertEqual(self.browser.execute_script(sideways), 0)
            finally:
                self.page_width(None)

    def test_the_menus_are_the_windows(self):
        """The page's menus show the menus' table that the window is built
        from, in both languages: every item the page has, in its order, with
        its key, shortcut, tip, check and whether it can be chosen; 図を保存
        opens the image types, as the window's opens its save dialog."""
        shown = ("const list = items => [...items.children].filter(e => !e.matches('.separator')).map(e => {"
                 "  const name = e.querySelector('span'), key = name.querySelector('u');"
                 "  const shortcut = name.nextElementSibling && name.nextElementSibling.matches('span');"
                 "  const sub = e.querySelector(':scope > .items');"
                 "  return [name.textContent, key ? key.textContent : '', e.title,"
                 "          shortcut ? name.nextElementSibling.textContent : '', e.classList.contains('checked'),"
                 "          e.getAttribute('aria-disabled') === 'true', sub ? list(sub) : []]; });"
                 "return [...document.querySelectorAll('#menubar > .menu')].map(m => {"
                 "  const key = m.querySelector('.title u');"
                 "  return [m.querySelector('.title').textContent, key ? key.textContent : '',"
                 "          list(m.querySelector(':scope > .items'))]; });")

        def unmarked(text):
            at = text.find("&")
            return [text.replace("&", "", 1), text[at + 1] if at >= 0 else ""]

        for language in ("ja", "en"):
            # Opened, the menus show the state of now.
            self.menu(*(("表示 (V)", "言語 (L)", "English") if language == "en" else ("ファイル(F)",)))
            self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
            table, state, types = (self.browser.execute_script("return quartaplot.engine.call(arguments[0]).ok", name)
                                   for name in ("qp_menus", "qp_state", "qp_image_types"))

            def items(parent):
                # Browsers keep Ctrl+N (a new window): not offered.
                return [unmarked(item["text"]) + [
                    item["tip"], "" if item["shortcut"] == "Ctrl+N" else item["shortcut"],
                    item["kind"] == "check" and bool(state["captions"]) or item["kind"] == "radio" and (
                        item["tag"] == state["method"] if item["tag"] else
                        item["name"] == ("MenuEnglish" if language == "en" else "MenuJapanese")),
                    item["parent"] == "MenuTejun" and not state["boxes"][item["tag"] - 1],
                    items(item["name"]) if item["kind"] == "menu" else
                    [["%s (*.%s)" % (name, extension), "", "", "", False, False, []] for extension, name in types]
                    if item["name"] == "MenuBmp" else []]
                    for item in table if item["parent"] == parent and item["kind"] != "separator"]
            self.assertEqual(self.browser.execute_script(shown),
                             [unmarked(menu["text"]) + [items(menu["name"])] for menu in table if menu["parent"] == ""])
        self.menu("View", "Language", "日本語")

    def test_english_from_the_menu(self):
        self.menu("表示 (V)", "言語 (L)", "English")
        titles = [t.text for t in self.browser.find_elements(By.CSS_SELECTOR, "#menubar .menu > .title")]
        self.assertEqual(titles, ["File", "View", "Method", "Help"])
        self.assertEqual(self.browser.find_element(By.ID, "import").get_property("textContent"), "Import")
        self.menu("Method", "Worked example", "Column 1")
        self.assertEqual(self.browser.find_element(By.ID, "screen").text.split("\n")[0],
                         "  Worked example: column 1, method 6")
        self.menu("View", "Language", "日本語")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)

"""Firefox for the page's tests, driven as Selenium drives any browser.

Debian ships Firefox ESR without the WebDriver server that Selenium speaks
to, but Firefox itself speaks Marionette: the WebDriver commands, as JSON
over a socket. Server(firefox) is that WebDriver server, on a port of its
own: each W3C WebDriver request becomes its Marionette command, and each
answer is given back as WebDriver gives it.
"""
import http.server
import json
import os
import re
import socket
import subprocess
import tempfile
import threading
import time

# Each WebDriver request (method, path below /session/ID) and its Marionette
# command; the path's named parts go into the command's parameters.
ROUTES = [(method, re.compile("^" + path + "$"), command) for method, path, command in [
    ("POST", r"/url", "WebDriver:Navigate"),
    ("GET", r"/url", "WebDriver:GetCurrentURL"),
    ("POST", r"/refresh", "WebDriver:Refresh"),
    ("POST", r"/back", "WebDriver:Back"),
    ("GET", r"/title", "WebDriver:GetTitle"),
    ("POST", r"/timeouts", "WebDriver:SetTimeouts"),
    ("GET", r"/timeouts", "WebDriver:GetTimeouts"),
    ("GET", r"/window", "WebDriver:GetWindowHandle"),
    ("GET", r"/window/handles", "WebDriver:GetWindowHandles"),
    ("GET", r"/window/rect", "WebDriver:GetWindowRect"),
    ("POST", r"/window/rect", "WebDriver:SetWindowRect"),
    ("GET", r"/source", "WebDriver:GetPageSource"),
    ("POST", r"/execute/sync", "WebDriver:ExecuteScript"),
    ("POST", r"/execute/async", "WebDriver:ExecuteAsyncScript"),
    ("POST", r"/element", "WebDriver:FindElement"),
    ("POST", r"/elements", "WebDriver:FindElements"),
    ("GET", r"/element/active", "WebDriver:GetActiveElement"),
    ("POST", r"/element/(?P<element>[^/]+)/element", "WebDriver:FindElement"),
    ("POST", r"/element/(?P<element>[^/]+)/elements", "WebDriver:FindElements"),
    ("POST", r"/element/(?P<id>[^/]+)/click", "WebDriver:ElementClick"),
    ("POST", r"/element/(?P<id>[^/]+)/clear", "WebDriver:ElementClear"),
    ("POST", r"/element/(?P<id>[^/]+)/value", "WebDriver:ElementSendKeys"),
    ("GET", r"/element/(?P<id>[^/]+)/text", "WebDriver:GetElementText"),
    ("GET", r"/element/(?P<id>[^/]+)/name", "WebDriver:GetElementTagName"),
    ("GET", r"/element/(?P<id>[^/]+)/rect", "WebDriver:GetElementRect"),
    ("GET", r"/element/(?P<id>[^/]+)/enabled", "WebDriver:IsElementEnabled"),
    ("GET", r"/element/(?P<id>[^/]+)/selected", "WebDriver:IsElementSelected"),
    ("GET", r"/element/(?P<id>[^/]+)/displayed", "WebDriver:IsElementDisplayed"),
    ("GET", r"/element/(?P<id>[^/]+)/attribute/(?P<name>[^/]+)", "WebDriver:GetElementAttribute"),
    ("GET", r"/element/(?P<id>[^/]+)/property/(?P<name>[^/]+)", "WebDriver:GetElementProperty"),
    ("GET", r"/element/(?P<id>[^/]+)/css/(?P<propertyName>[^/]+)", "WebDriver:GetElementCSSValue"),
    ("GET", r"/element/(?P<id>[^/]+)/screenshot", "WebDriver:TakeScreenshot"),
    ("POST", r"/actions", "WebDriver:PerformActions"),
    ("DELETE", r"/actions", "WebDriver:ReleaseActions"),
    ("GET", r"/screenshot", "WebDriver:TakeScreenshot"),
    ("POST", r"/print", "WebDriver:Print"),
    ("GET", r"/alert/text", "WebDriver:GetAlertText"),
    ("POST", r"/alert/accept", "WebDriver:AcceptAlert"),
    ("POST", r"/alert/dismiss", "WebDriver:DismissAlert"),
]]

# The errors' HTTP statuses, as WebDriver has them.
STATUS = {"no such element": 404, "no such window": 404, "no such alert": 404, "unknown command": 404,
          "invalid argument": 400, "element not interactable": 400, "element click intercepted": 400,
          "stale element reference": 404, "no such shadow root": 404, "javascript error": 500,
          "timeout": 500, "script timeout": 500, "unexpected alert open": 500}


class Marionette:
    """A Firefox of its own (headless, a new profile) and its Marionette socket."""

    def __init__(self, firefox, preferences):
        self.profile = tempfile.mkdtemp(prefix="quartaplot-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in {"marionette.port": 0, **preferences}.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen([firefox, "--marionette", "--headless", "--no-remote",
                                         "--profile", self.profile],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        for _ in range(600):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.05)
        self.socket = socket.create_connection(("127.0.0.1", int(open(port_file).read())))
        self.buffer = b""
        self.next_id = 0
        self.receive() # its greeting

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.socket.recv(65536)
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            rest += self.socket.recv(65536)
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def command(self, name, parameters):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.socket.sendall(b"%d:%s" % (len(message), message))
        while True:
            kind, id, error, result = self.receive()
            if kind == 1 and id == self.next_id:
                return error, result

    def close(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except OSError:
            pass
        self.process.wait(30)


class Server:
    """A WebDriver server on 127.0.0.1 for Firefox; url is where to reach it."""

    def __init__(self, firefox, preferences=None):
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *arguments):
                pass

            def answer(self, status, value):
                body = json.dumps({"value": value}).encode()
                self.send_response(status)
                self.send_header("Content-Type", "application/json; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def handle_request(self, method):
                length = int(self.headers.get("Content-Length") or 0)
                parameters = json.loads(self.rfile.read(length) or b"{}") if length else {}
                status, value = owner.handle(method, self.path, parameters)
                self.answer(status, value)

            def do_GET(self):
                self.handle_request("GET")

            def do_POST(self):
                self.handle_request("POST")

            def do_DELETE(self):
                self.handle_request("DELETE")

        self.firefox = firefox
        self.preferences = preferences or {}
        self.marionette = None
        self.lock = threading.Lock()
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d" % self.http.server_address[1]

    def handle(self, method, path, parameters):
        with self.lock:
            if method == "GET" and path == "/status":
                return 200, {"ready": self.marionette is None, "message": ""}
            if method == "POST" and path == "/session":
                self.marionette = Marionette(self.firefox, self.preferences)
                return self.result(*self.marionette.command(
                    "WebDriver:NewSession", parameters.get("capabilities", {}).get("alwaysMatch", {})), whole=True)
            session = re.match(r"^/session/[^/]+(.*)$", path)
            if not session or self.marionette is None:
                return 404, {"error": "invalid session id", "message": path, "stacktrace": ""}
            rest = session.group(1)
            if method == "DELETE" and rest == "":
                self.marionette.close()
                self.marionette = None
                return 200, None
            for route_method, pattern, command in ROUTES:
                match = pattern.match(rest)
                if route_method == method and match:
                    return self.result(*self.marionette.command(command, {**parameters, **match.groupdict()}))
            return 404, {"error": "unknown command", "message": method + " " + path, "stacktrace": ""}

    @staticmethod
    def result(error, result, whole=False):
        if error:
            return STATUS.get(error.get("error"), 500), {"stacktrace": "", **error}
        if not whole and isinstance(result, dict) and set(result) == {"value"}:
            return 200, result["value"]
        return 200, result

    def shutdown(self):
        if self.marionette is not None:
            self.marionette.close()
        self.http.shutdown()

"""The real parts the operator's tests drive: a kolt-server on its own
PostgreSQL cluster in a temporary folder (loopback only), a sending
workstation speaking the server's protocol from journal files, and a headless
Chromium through chromedriver's WebDriver protocol. Every wait is on a
condition, bounded."""

import http.client
import json
import os
import pwd
import shutil
import signal
import socket
import ssl
import subprocess
import tempfile
import time
import urllib.parse
import zlib

ROOT = os.geteuid() == 0


def wait_for(what, condition, timeout=30.0, step=0.1):
    """condition() until it gives something true; fails with what when it never does."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)  # a poll interval, not a wait for time to pass


class Server:
    """kolt-server init / operator add / workstation add / run / export on one data folder."""

    def __init__(self, binary, name="operator"):
        self.binary = binary
        self.root = tempfile.mkdtemp(prefix="kolt-%s-" % name)
        os.chmod(self.root, 0o711)  # the cluster's user reaches its folder inside
        self.data = os.path.join(self.root, "data")
        self.process = None
        self.port = None
        init = ["init"] + (["--user", "nobody"] if ROOT else [])
        self.command(init)

    def command(self, args, stdin=None, check=True):
        done = subprocess.run([self.binary] + args + ["--data", self.data], input=stdin, capture_output=True,
                              text=True, timeout=120)
        if check and done.returncode != 0:
            raise AssertionError("kolt-server %s: %s" % (" ".join(args), done.stderr))
        return done

    def add_operator(self, name, password):
        return self.command(["operator", "add", name], stdin=password + "\n" + password + "\n")

    def enrol(self, name):
        return self.command(["workstation", "add", name]).stdout.strip()

    def export(self, folder):
        """kolt-server export into folder, made for the user the server runs as."""
        os.makedirs(folder)
        if ROOT:
            nobody = pwd.getpwnam("nobody")
            os.chown(folder, nobody.pw_uid, nobody.pw_gid)
        return self.command(["export", folder])

    def start(self, *extra):
        self.log = open(os.path.join(self.root, "server.log"), "ab")
        self.process = subprocess.Popen([self.binary, "run", "--data", self.data, "--listen", "127.0.0.1:0"] +
                                        list(extra), stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()  # "kolt-server: listening on http://127.0.0.1:PORT"
        self.process.stdout.close()
        if "listening on" not in line:
            raise AssertionError("kolt-server did not start: " + line)
        self.port = int(line.rsplit(":", 1)[1])

    def stop(self):
        if self.process:
            self.process.send_signal(signal.SIGTERM)
            code = self.process.wait(timeout=60)
            self.process = None
            self.log.close()
            # A crash, or a sanitizer's report at exit, fails the test that stopped it.
            if code != 0:
                with open(os.path.join(self.root, "server.log"), errors="replace") as log:
                    raise AssertionError("kolt-server run ended with %d:\n%s" % (code, log.read()[-3000:]))

    def close(self):
        self.stop()
        self.command(["stop"], check=False)
        shutil.rmtree(self.root, ignore_errors=True)

    def url(self, path=""):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def sql(self, query):
        done = subprocess.run(["psql", "-h", os.path.join(self.data, "run"), "-U", "kolt", "-d", "kolt", "-Atc",
                               query], capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(done.stderr)
        return done.stdout


class Http:
    """One browser-less client: cookies kept, redirects not followed, an optional source address."""

    def __init__(self, server, source="127.0.0.1", tls=False):
        self.server = server
        self.source = source
        self.tls = tls
        self.cookies = {}

    def request(self, method, path, form=None, headers=None):
        if self.tls:
            # The test's own certificate: what is checked is the cookie, not the chain.
            connection = http.client.HTTPSConnection("127.0.0.1", self.server.port, timeout=60,
                                                     context=ssl._create_unverified_context())
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=60,
                                                    source_address=(self.source, 0))
        sent = dict(headers or {})
        body = None
        if form is not None:
            body = urllib.parse.urlencode(form)
            sent["Content-Type"] = "application/x-www-form-urlencoded"
        if self.cookies:
            sent["Cookie"] = "; ".join("%s=%s" % kv for kv in self.cookies.items())
        connection.request(method, path, body=body, headers=sent)
        response = connection.getresponse()
        text = response.read().decode("utf-8", "replace")
        self.last_cookies = response.headers.get_all("Set-Cookie") or []
        for header in self.last_cookies:
            name, value = header.split(";", 1)[0].split("=", 1)
            if value:
                self.cookies[name] = value
            else:
                self.cookies.pop(name, None)
        connection.close()
        return response.status, response.headers, text

    def login(self, name, password, extra=None):
        status, _, page = self.request("GET", "/login")
        token = page.split('name="form_token" value="', 1)[1].split('"', 1)[0]
        form = {"name": name, "password": password, "form_token": token, "next": "/room"}
        form.update(extra or {})
        return self.request("POST", "/login", form)


def z_label(text):
    """A text as a file-name label, the journal's way: letters and digits but Z stand, every other byte Z and hex."""
    out = ""
    for byte in text.encode("utf-8"):
        c = chr(byte)
        out += c if (c.isascii() and c.isalnum() and c != "Z") else "Z%02X" % byte
    assert len(out) <= 40, "a label this long is hashed: choose a shorter code"
    return out


class Journal:
    """One examination as a workstation's journal holds it, read from kolt-report-sample's files."""

    def __init__(self, sidecar_path, code=None, started=None):
        with open(sidecar_path, encoding="utf-8") as f:
            self.sidecar = json.load(f)
        with open(sidecar_path[:-len(".json")] + ".tsv", encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.header, self.lines = lines[0], [l for l in lines[1:] if l]
        if self.header.endswith("\trow_check"):
            # The check goes with the fields it covers: taken off here, made again below.
            self.header = self.header[:-len("\trow_check")]
            self.lines = [l.rsplit("\t", 1)[0] for l in self.lines]
        if code is not None:
            self.sidecar["registration"]["code"] = code
            self.lines = ["\t".join([code] + l.split("\t")[1:]) for l in self.lines]
        if started is not None:
            self.sidecar["started"] = started
        # As the journal writes rows: each ends in its check, "c" and the CRC-32 of the
        # examination's id, a tab and the row's other fields.
        examination = self.sidecar["examination_id"]
        self.header += "\trow_check"
        self.lines = ["%s\tc%08x" % (l, zlib.crc32((examination + "\t" + l).encode("utf-8")))
                      for l in self.lines]
        self.final_status = self.sidecar["status"]
        self.final_finished = self.sidecar.get("finished")
        self.id = self.sidecar["examination_id"]
        self.code = self.sidecar["registration"]["code"]
        self.stem = "sub-%s_ses-%s_task-kolt" % (z_label(self.code), self.id)

    def entry(self, first, last, finished):
        sidecar = dict(self.sidecar)
        sidecar["status"] = self.final_status if finished else "in progress"
        sidecar["finished"] = self.final_finished if finished else None
        return {"stem": self.stem, "sidecar": sidecar, "header": self.header,
                "rows": [{"trial_index": i, "line": self.lines[i]} for i in range(first, min(last, len(self.lines)))]}


class Sender:
    """A workstation sending batches and heartbeats with its token."""

    def __init__(self, server, token, platform="linux-x86_64"):
        self.server, self.token, self.platform = server, token, platform

    def post(self, path, body):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=60)
        connection.request("POST", path, body=json.dumps(body).encode("utf-8"),
                           headers={"Authorization": "Bearer " + self.token, "Content-Type": "application/json"})
        response = connection.getresponse()
        text = response.read().decode("utf-8")
        connection.close()
        return response.status, text

    def send(self, journal, first, last, finished=False, backlog=0):
        status, text = self.post("/api/v1/batch", {"program_version": "1.01", "platform": self.platform,
                                                   "backlog_rows": backlog,
                                                   "examinations": [journal.entry(first, last, finished)]})
        assert status == 200, text
        result = json.loads(text)["examinations"][0]
        assert result["result"] == "ok", text
        return result

    def hello(self, current=None, backlog=0):
        return self.post("/api/v1/hello", {"program_version": "1.01", "platform": self.platform,
                                           "backlog_rows": backlog, "current": current})


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """Headless Chromium through chromedriver (WebDriver over loopback HTTP)."""

    def __init__(self, downloads, scripts=True):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", "--port=%d" % self.port, "--allowed-ips=127.0.0.1"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("chromedriver", lambda: self._ready())
        args = ["--headless=new", "--disable-gpu", "--no-first-run", "--window-size=1280,900", "--lang=ru-RU",
                "--user-data-dir=" + tempfile.mkdtemp(prefix="kolt-chromium-")]
        if ROOT:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        capabilities = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": "/usr/bin/chromium", "args": args,
            "prefs": {"download.default_directory": downloads, "download.prompt_for_download": False,
                      # 2: the pages' own scripts blocked, as in a browser with JavaScript off
                      "profile.managed_default_content_settings.javascript": 1 if scripts else 2}}}}}
        self.session = self._call("POST", "/session", capabilities)["sessionId"]
        self._call("POST", "/session/%s/chromium/send_command" % self.session,
                   {"cmd": "Page.setDownloadBehavior", "params": {"behavior": "allow", "downloadPath": downloads}})

    def _ready(self):
        try:
            return self._call("GET", "/status")["ready"]
        except OSError:
            return False

    def _call(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        connection.request(method, path, body=json.dumps(body) if body is not None else None,
                           headers={"Content-Type": "application/json"})
        response = connection.getresponse()
        value = json.loads(response.read().decode("utf-8"))["value"]
        connection.close()
        if response.status != 200:
            raise AssertionError("WebDriver %s %s: %s" % (method, path, value))
        return value

    def _s(self, path, body=None, method="POST"):
        return self._call(method, "/session/%s%s" % (self.session, path), body)

    def go(self, url):
        self._s("/url", {"url": url})

    def url(self):
        return self._s("/url", method="GET")

    def run(self, script, *args):
        return self._s("/execute/sync", {"script": script, "args": list(args)})

    def text(self, selector):
        return self.run("var e = document.querySelector(arguments[0]); return e ? e.innerText : null;", selector)

    def find(self, selector):
        return list(self._s("/element", {"using": "css selector", "value": selector}).values())[0]

    def type(self, selector, text):
        self._s("/element/%s/value" % self.find(selector), {"text": text})

    def click(self, selector):
        self._s("/element/%s/click" % self.find(selector), {})

    def log_in(self, url, name, password):
        """Opens url, is sent to the login form, fills it in and waits to be sent back."""
        self.go(url)
        wait_for("the login form", lambda: "/login" in self.url())
        self.type("input[name=name]", name)
        self.type("input[name=password]", password)
        self.click("button[type=submit]")
        wait_for("the page after login", lambda: "/login" not in self.url())

    def size(self, width, height):
        self._s("/window/rect", {"width": width, "height": height})

    def close(self):
        try:
            self._s("", method="DELETE")
        finally:
            self.driver.terminate()
            self.driver.wait(timeout=30)

#!/usr/bin/env python3
"""The operator's pages on a real kolt-server and PostgreSQL, in a real
headless Chromium: log in, watch a workstation appear and its pair count
rise as it sends, open the finished examination, download the report and
check it against kolt-report on `kolt-server export`; then the security
cases as a table.

usage: operator_test.py KOLT_SERVER KOLT_REPORT KOLT_REPORT_SAMPLE
"""

import datetime
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import rig

SERVER, REPORT, SAMPLE = sys.argv[1:4]
OPERATOR, PASSWORD = "Анна", "пароль для класса"
HOSTILE = "<script>x\"'Ё"  # a code that is markup, quotes and Cyrillic at once


def complete_samples(folder, count):
    """The sidecars of kolt-report-sample's complete examinations."""
    subprocess.run([SAMPLE, folder, str(count), "--seed", "5", "--per-folder", str(count)], check=True)
    paths = sorted(glob.glob(os.path.join(folder, "**", "*_beh.json"), recursive=True))
    return [p for p in paths if rig.Journal(p).final_status == "complete"]


def today_at(hour):
    now = datetime.datetime.now().astimezone()
    offset = now.strftime("%z")
    return now.strftime("%Y-%m-%d") + "T%02d:00:00.000%s:%s" % (hour, offset[:3], offset[3:])


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class OperatorPages(unittest.TestCase):
    """One server, one browser, one workstation for the whole class; the tests run in name order."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kolt-operator-test-")
        os.chmod(cls.work, 0o711)  # the export is written as the server's user
        cls.downloads = os.path.join(cls.work, "downloads")
        os.makedirs(cls.downloads)
        cls.server = rig.Server(SERVER)
        cls.server.add_operator(OPERATOR, PASSWORD)
        cls.token = cls.server.enrol("LAB7")
        cls.server.start("--silent-after", "30")
        cls.sender = rig.Sender(cls.server, cls.token)
        paths = complete_samples(os.path.join(cls.work, "samples"), 10)
        cls.live = rig.Journal(paths[0], started=today_at(9))
        cls.live.final_finished = today_at(10)
        cls.others = [rig.Journal(p) for p in paths[1:4]]
        cls.hostile = rig.Journal(paths[4], code=HOSTILE, started=today_at(11))
        cls.browser = rig.Browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def page_text(self):
        return self.browser.text("body") or ""

    def test_0_operator_add_refuses_what_it_cannot_keep(self):
        cases = [
            ("two passwords that differ", "борис", "пароль один\nпароль два\n", "differ"),
            ("one line only", "борис", "пароль один\n", "twice"),
            ("too short", "борис", "abc\nabc\n", "too short"),
            ("a name taken", OPERATOR, "другой пароль\nдругой пароль\n", "exists already"),
            ("a name with blanks at its end", "борис ", "пароль один\nпароль один\n", "name"),
        ]
        for what, name, typed, said in cases:
            with self.subTest(what):
                done = self.server.command(["operator", "add", name], stdin=typed, check=False)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(said, done.stderr)
        self.assertEqual(self.server.sql("SELECT name FROM operator_account").split(), [OPERATOR])

    def test_1_login_then_watch_an_examination_live(self):
        b = self.browser
        b.log_in(self.server.url("/room"), OPERATOR, PASSWORD)
        self.assertTrue(b.url().endswith("/room"), "back to the page asked for")
        row = "#workstations tbody tr"
        self.assertIn("ещё не выходило на связь", b.text(row))

        # The workstation begins: its first rows arrive, and the page shows them without a reload.
        b.run("window.notReloaded = true;")
        self.sender.send(self.live, 0, 10, backlog=98)
        rig.wait_for("10 pairs on the room page", lambda: "10 из 108" in (b.text(row) or ""))
        self.sender.send(self.live, 10, 50, backlog=58)
        rig.wait_for("50 pairs on the room page", lambda: "50 из 108" in (b.text(row) or ""))
        # A Continue on the workstation reaches the page by its heartbeat before its row is sent.
        status, _ = self.sender.hello({"stem": self.live.stem, "pairs_answered": 51, "topic": 2}, backlog=1)
        self.assertEqual(status, 204)
        rig.wait_for("51 pairs on the room page", lambda: "51 из 108" in (b.text(row) or ""))
        text = b.text(row)
        self.assertTrue(b.run("return window.notReloaded === true;"), "the table is refreshed in place")
        for expected in ("LAB7", "1.01", "linux-x86_64", self.live.code, "тема 2"):
            self.assertIn(expected, text)
        self.assertNotIn("ещё не выходило", text)
        self.assertNotIn(self.live.sidecar["registration"]["surname_initials"], self.page_text())

        # It finishes: nothing is on it now, and one examination finished today.
        self.sender.send(self.live, 50, 108, finished=True)
        rig.wait_for("the finished examination off the room",
                     lambda: self.live.code not in (b.text(row) or "") and b.text(row).strip().endswith("1"))

    def test_2_the_finished_examination_has_its_own_page(self):
        b = self.browser
        for journal in self.others:
            self.sender.send(journal, 0, 108, finished=True)
        b.go(self.server.url("/examinations?code=" + self.live.code))
        rig.wait_for("the list", lambda: b.text("#examinations"))
        listed = self.page_text()
        self.assertIn(self.live.code, listed)
        self.assertNotIn(self.live.sidecar["registration"]["surname_initials"], listed)
        self.assertNotIn(self.others[0].code, listed, "the code filter holds")
        self.assertEqual(b.run("return document.getElementById('report-of-list').getAttribute('href');"),
                         "/report?chosen=1&code=" + self.live.code)
        b.click("#examinations tbody a")
        rig.wait_for("the examination's page", lambda: "/examinations/" + self.live.id in b.url())
        facts = b.text("#facts")
        registration = self.live.sidecar["registration"]
        for expected in (registration["surname_initials"], registration["birth_date"], "завершено", "108 из 108"):
            self.assertIn(expected, facts)
        self.assertEqual(b.run("return document.querySelectorAll('#answers tbody tr').length;"), 108)
        b.click("p.downloads a")
        rig.wait_for("the report of this examination", lambda: b.text("#downloads"))
        self.assertIn("Обследований: 1", self.page_text())
        self.assertIn("обследование " + self.live.id, self.page_text())

    def test_3_paging_goes_through_every_examination_once(self):
        b = self.browser
        seen, url = [], self.server.url("/examinations")
        # Four stored; pages of 50 hold them all, so the cursor is checked on the day filter too.
        b.go(url)
        rig.wait_for("the list", lambda: b.text("#examinations"))
        seen = b.run("return Array.from(document.querySelectorAll('#examinations tbody tr td:first-child'))"
                     ".map(function (td) { return td.innerText; });")
        self.assertEqual(sorted(seen), sorted([self.live.code] + [j.code for j in self.others]))
        b.go(self.server.url("/examinations?day=" + today_at(0)[:10]))
        rig.wait_for("the day's list", lambda: b.text("main"))
        self.assertEqual(b.run("return document.querySelectorAll('#examinations tbody tr').length;"), 1)

    def test_4_the_report_is_kolt_reports_on_the_export(self):
        b = self.browser
        b.go(self.server.url("/report"))
        b.click("form.filters button[type=submit]")
        rig.wait_for("the report's downloads", lambda: b.text("#downloads"))
        self.assertIn("Обследований: 4", self.page_text())
        frame = b.run("var f = document.querySelector('iframe.report'); return f ? f.getAttribute('src') : null;")
        self.assertTrue(frame)
        for name in ("summary.tsv", "scores.tsv"):
            b.click("#downloads a[href^='/report/files/%s']" % name)
        downloaded = {n: os.path.join(self.downloads, n) for n in ("summary.tsv", "scores.tsv")}
        rig.wait_for("both downloads", lambda: all(os.path.exists(p) for p in downloaded.values()) and
                     not glob.glob(os.path.join(self.downloads, "*.crdownload")))
        export, out = os.path.join(self.work, "export"), os.path.join(self.work, "report-out")
        self.server.export(export)
        subprocess.run([REPORT, export, "-o", out], check=True, capture_output=True)
        for name, path in downloaded.items():
            self.assertEqual(read(path), read(os.path.join(out, name)), name)
        # The framed report is the same page kolt-report writes, but for its heading's folder and time.
        b.go(self.server.url(frame))
        rig.wait_for("the framed report", lambda: "Отчёт по обследованиям KOLT" in (b.text("h1") or ""))
        audit = self.server.sql("SELECT event || ' ' || detail FROM operator_audit WHERE operator = '%s'" % OPERATOR)
        self.assertIn("download summary.tsv", audit)
        self.assertIn("login", audit)

    def test_4b_paging_walks_every_examination_once(self):
        folder = os.path.join(self.work, "many")
        subprocess.run([SAMPLE, folder, "70", "--seed", "9", "--per-folder", "70"], check=True)
        many = [rig.Journal(p, code="P-%03d" % i)
                for i, p in enumerate(sorted(glob.glob(os.path.join(folder, "**", "*_beh.json"), recursive=True)))]
        for start in range(0, len(many), 10):
            status, text = self.sender.post("/api/v1/batch", {
                "program_version": "1.01", "platform": "linux-x86_64", "backlog_rows": 0,
                "examinations": [j.entry(0, 108, True) for j in many[start:start + 10]]})
            self.assertEqual(status, 200, text)
        b = self.browser
        b.go(self.server.url("/examinations"))
        pages, seen = 0, []
        while True:
            rig.wait_for("a page of the list", lambda: b.text("#examinations"))
            pages += 1
            seen += b.run("return Array.from(document.querySelectorAll('#examinations tbody tr td:first-child'))"
                          ".map(function (td) { return td.innerText; });")
            if not b.run("return document.querySelector('a[rel=next]') !== null;"):
                break
            before = b.url()
            b.click("a[rel=next]")
            rig.wait_for("the next page", lambda: b.url() != before)
        expected = [self.live.code] + [j.code for j in self.others] + [j.code for j in many]
        self.assertEqual(pages, 2)
        self.assertEqual(len(seen), len(expected), "every examination once")
        self.assertEqual(sorted(seen), sorted(expected))
        # The status and workstation filters, in the list and in the report's set.
        restarted = sorted(j.code for j in many if j.final_status == "restarted")
        self.assertGreater(len(restarted), 0)
        b.go(self.server.url("/examinations?workstation=LAB7&status=restarted"))
        rig.wait_for("the restarted ones", lambda: b.text("#examinations"))
        self.assertEqual(sorted(b.run("return Array.from(document.querySelectorAll("
                                      "'#examinations tbody tr td:first-child')).map(function (td) "
                                      "{ return td.innerText; });")), restarted)
        b.go(self.server.url("/report?status=restarted"))
        rig.wait_for("their report", lambda: b.text("#downloads"))
        self.assertIn("Обследований: %d." % len(restarted), self.page_text())

    def test_5_readable_on_a_phone(self):
        b = self.browser
        b.size(390, 844)
        try:
            for path in ("/room", "/examinations", "/examinations/" + self.live.id, "/report"):
                b.go(self.server.url(path))
                rig.wait_for(path, lambda: b.text("main"))
                wide = b.run("return document.documentElement.scrollWidth - window.innerWidth;")
                self.assertLessEqual(wide, 0, "%s is wider than the phone by %d px" % (path, wide))
        finally:
            b.size(1280, 900)

    def test_55_usable_without_scripts(self):
        b = rig.Browser(self.downloads, scripts=False)
        try:
            b.log_in(self.server.url("/examinations"), OPERATOR, PASSWORD)
            self.assertTrue(b.url().endswith("/examinations"))
            b.type("input[name=code]", self.others[0].code)
            b.click("form.filters button[type=submit]")
            rig.wait_for("the filtered list", lambda: "code=" in b.url())
            self.assertEqual(b.run("return document.querySelectorAll('#examinations tbody tr').length;"), 1)
            # Without the script the room reloads itself.
            b.go(self.server.url("/room"))
            rig.wait_for("the room", lambda: b.text("#workstations"))
            b.run("window.beforeReload = true;")
            rig.wait_for("the room's own reload", lambda: b.run("return window.beforeReload !== true;"), timeout=15)
        finally:
            b.close()

    def test_6_a_hostile_code_stays_text(self):
        b = self.browser
        self.sender.send(self.hostile, 0, 20)
        for path in ("/room", "/examinations", "/examinations/" + self.hostile.id):
            b.go(self.server.url(path))
            rig.wait_for(path, lambda: HOSTILE in (b.text("main") or ""))
            self.assertEqual(b.run("return Array.from(document.scripts).filter(function (s) { return !s.src; })"
                                   ".length;"), 0, path + ": no script of the page's text")
            self.assertEqual(b.run("return document.querySelectorAll('main script, main img').length;"), 0, path)
        status, _, html = self.login_client().request("GET", "/examinations")
        self.assertIn("&lt;script&gt;x&quot;&#39;Ё", html)
        self.assertNotIn(HOSTILE, html)
        # The browser's last page: logging out by the button, after which the room asks to log in again.
        b.click("form.logout button")
        rig.wait_for("the login form after logout", lambda: "/login" in b.url())
        b.go(self.server.url("/room"))
        rig.wait_for("the login form again", lambda: "/login" in b.url())

    def login_client(self, source="127.0.0.1"):
        client = rig.Http(self.server, source)
        status, headers, _ = client.login(OPERATOR, PASSWORD)
        self.assertEqual(status, 303)
        return client

    def test_7_security_cases(self):
        anonymous = rig.Http(self.server)
        signed_in = self.login_client()
        with_token = rig.Http(self.server)
        bearer = {"Authorization": "Bearer " + self.token}
        _, _, room = signed_in.request("GET", "/room")
        form_token = room.split('name="form_token" value="', 1)[1].split('"', 1)[0]
        private = "/examinations/" + self.live.id
        surname = self.live.sidecar["registration"]["surname_initials"]
        # (what, client, method, path, form, headers, expected status, text that must not be in the answer)
        cases = [
            ("no session: the room", anonymous, "GET", "/room", None, {}, 303, "LAB7"),
            ("no session: an examination", anonymous, "GET", private, None, {}, 303, surname),
            ("no session: a download", anonymous, "GET", "/report/files/summary.tsv?chosen=1", None, {}, 303,
             self.live.code),
            ("no session: the room's table", anonymous, "GET", "/room/table", None, {}, 401, "LAB7"),
            ("a workstation token: the room", with_token, "GET", "/room", None, bearer, 403, "LAB7"),
            ("a workstation token: an examination", with_token, "GET", private, None, bearer, 403, surname),
            ("a workstation token with a session", signed_in, "GET", private, None, bearer, 403, surname),
            ("a workstation token: a download", with_token, "GET", "/report/files/scores.tsv?chosen=1", None,
             bearer, 403, self.live.code),
            ("a forged logout: no form token", signed_in, "POST", "/logout", {}, {}, 403, ""),
            ("a forged logout: a wrong form token", signed_in, "POST", "/logout", {"form_token": "x" + form_token},
             {}, 403, ""),
            ("a forged logout: another site", signed_in, "POST", "/logout", {"form_token": form_token},
             {"Origin": "http://evil.example"}, 403, ""),
            ("a forged login: no login form", anonymous, "POST", "/login",
             {"name": OPERATOR, "password": PASSWORD, "form_token": "x"}, {}, 403, ""),
            ("a path outside the pages", signed_in, "GET", "/static/../../etc/passwd", None, {}, (400, 404), "root:"),
            ("an encoded path outside the pages", signed_in, "GET", "/static/%2e%2e/%2e%2e/etc/passwd", None, {},
             (400, 404), "root:"),
            ("a report file that is none", signed_in, "GET", "/report/files/..%2f..%2fetc%2fpasswd", None, {},
             (400, 404), "root:"),
            ("a malformed filter", signed_in, "GET", "/examinations?day=2027-01-01'%20OR%201=1--", None, {}, 400,
             self.live.code),
            ("an unknown examination", signed_in, "GET", "/examinations/nosuch", None, {}, 404, ""),
        ]
        for what, client, method, path, form, headers, expected, secret in cases:
            with self.subTest(what):
                status, answer_headers, body = client.request(method, path, form, headers)
                self.assertIn(status, expected if isinstance(expected, tuple) else (expected,),
                              "%s: %s" % (what, body[:300]))
                if secret:
                    self.assertNotIn(secret, body)
                if expected == 303:
                    self.assertTrue(answer_headers["Location"].startswith("/login"))
        # The forged posts changed nothing: the session still opens the pages.
        self.assertEqual(signed_in.request("GET", "/room")[0], 200)
        cookie = [h for h in rig.Http(self.server).login(OPERATOR, PASSWORD)[1].get_all("Set-Cookie")
                  if h.startswith("kolt_session=")][0]
        for attribute in ("HttpOnly", "SameSite=Strict", "Path=/"):
            self.assertIn(attribute, cookie)
        self.assertNotIn("Secure", cookie, "plain HTTP on loopback: a Secure cookie would never come back")

    def test_8_wrong_passwords_are_refused_and_slowed(self):
        # From an address of its own, so the other tests' logins are not slowed with it.
        guesser = rig.Http(self.server, "127.0.0.3")
        for attempt in range(3):
            status, headers, body = guesser.login(OPERATOR, "wrong %d" % attempt)
            self.assertEqual(status, 401)
            self.assertIn("Неверное имя или пароль", body)
            self.assertNotIn("kolt_session", guesser.cookies)
        status, headers, body = guesser.login(OPERATOR, PASSWORD)
        self.assertEqual(status, 429, "the right password is not even checked while slowed")
        self.assertIn("Слишком много неудачных попыток", body)
        self.assertNotIn("kolt_session", guesser.cookies)
        self.assertGreaterEqual(int(headers["Retry-After"]), 1)
        rig.wait_for("the wait to pass", lambda: guesser.login(OPERATOR, PASSWORD)[0] == 303, timeout=10, step=0.5)
        audit = self.server.sql("SELECT count(*) FROM operator_audit WHERE event = 'login refused' "
                                "AND address = '127.0.0.3'")
        self.assertGreaterEqual(int(audit), 4)
        # A name that is no UTF-8 at all is an unknown name like any other, and is logged.
        status, _, body = rig.Http(self.server, "127.0.0.4").login(b"\xff\xfe\xd0", PASSWORD)
        self.assertEqual(status, 401, body[:300])
        self.assertEqual(self.server.sql("SELECT detail FROM operator_audit WHERE address = '127.0.0.4'").strip(),
                         "unknown name")

    def test_91_over_tls_the_cookie_is_secure(self):
        certificate, key = os.path.join(self.work, "cert.pem"), os.path.join(self.work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                        "-days", "1", "-keyout", key, "-out", certificate], check=True, capture_output=True)
        os.chmod(key, 0o644)  # read by the server's user
        self.server.stop()
        self.server.start("--tls-cert", certificate, "--tls-key", key)
        client = rig.Http(self.server, tls=True)
        status, _, _ = client.login(OPERATOR, PASSWORD)
        self.assertEqual(status, 303)
        session = [h for h in client.last_cookies if h.startswith("kolt_session=")][0]
        self.assertIn("; Secure", session)
        status, headers, _ = client.request("GET", "/room")
        self.assertEqual(status, 200)
        self.assertIn("max-age=", headers["Strict-Transport-Security"])

    def test_90_logout_and_an_expired_session(self):
        client = self.login_client()
        _, _, room = client.request("GET", "/room")
        token = room.split('name="form_token" value="', 1)[1].split('"', 1)[0]
        session = client.cookies["kolt_session"]
        self.assertEqual(client.request("POST", "/logout", {"form_token": token})[0], 303)
        replay = rig.Http(self.server)
        replay.cookies["kolt_session"] = session
        self.assertEqual(replay.request("GET", "/room")[0], 303, "a logged-out cookie opens nothing")
        # A server whose sessions end after 2 s unused, and that marks a workstation silent after 1 s.
        self.server.stop()
        self.server.start("--session-idle", "2", "--silent-after", "1")
        rig.wait_for("the workstation marked silent",
                     lambda: "нет связи" in self.login_client().request("GET", "/room/table")[2], timeout=15)
        short = self.login_client()
        self.assertEqual(short.request("GET", "/room")[0], 200)
        # Each poll that finds the session alive uses it again, so the polls are further apart than its idle time.
        rig.wait_for("the session to expire", lambda: short.request("GET", "/room")[0] == 303, timeout=20, step=2.5)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)  # further arguments: unittest's own (-k NAME)

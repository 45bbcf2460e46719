#!/usr/bin/env python3
"""Screenshots of the operator's pages for the docs: a real kolt-server with
three workstations (one running, one with a hostile code, one never seen),
in headless Chromium at desktop and phone sizes.

usage: screenshots.py BUILD_DIR OUT_DIR
"""

import base64
import glob
import os
import shutil
import subprocess
import sys
import tempfile

import rig

build, out = sys.argv[1:3]
work = tempfile.mkdtemp(prefix="kolt-operator-shots-")
os.chmod(work, 0o711)
server = rig.Server(os.path.join(build, "server", "kolt-server"), "shots")
browser = None
try:
    server.add_operator("anna", "password1")
    lab7, lab8 = server.enrol("LAB7"), server.enrol("LAB8")
    server.enrol("Кабинет-3")
    server.start()
    subprocess.run([os.path.join(build, "report", "kolt-report-sample"), work + "/s", "6", "--per-folder", "6"],
                   check=True)
    paths = sorted(glob.glob(work + "/s/**/*_beh.json", recursive=True))
    running, hostile = rig.Journal(paths[0]), rig.Journal(paths[1], code="<script>x\"'Ё")
    rig.Sender(server, lab7).send(running, 0, 47, backlog=3)
    rig.Sender(server, lab8, "win32").send(hostile, 0, 80)
    browser = rig.Browser(work)
    browser.log_in(server.url("/room"), "anna", "password1")
    for name, width, height, path in [("operator-room", 1100, 700, "/room"),
                                      ("operator-room-phone", 390, 844, "/room"),
                                      ("operator-examination", 1100, 700, "/examinations/" + hostile.id)]:
        browser.size(width, height)
        browser.go(server.url(path))
        rig.wait_for(path, lambda: browser.text("main"))
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(base64.b64decode(browser._s("/screenshot", method="GET")))
finally:
    if browser:
        browser.close()
    server.close()
    shutil.rmtree(work, ignore_errors=True)

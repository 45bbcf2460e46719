#!/usr/bin/env python3
"""The operator at the room page while a real kolt sends: logs in through the
form in headless Chromium, opens the room and waits, without reloading, for
each text in turn on the workstation's row, noting each in LOG as it shows.
A text "$T" is the row ending in T (its last cell, the examinations finished today).

usage: watch_room.py URL NAME PASSWORD WORKSTATION LOG TEXT...
"""

import os
import sys
import tempfile

import rig

url, name, password, workstation, log = sys.argv[1:6]
browser = rig.Browser(tempfile.mkdtemp(prefix="kolt-watch-"))
try:
    browser.log_in(url + "/room", name, password)
    browser.run("window.notReloaded = true;")
    row = ("return Array.from(document.querySelectorAll('#workstations tbody tr'))"
           ".map(function (r) { return r.innerText; }).filter(function (t) { return t.indexOf(arguments[0]) === 0; })"
           "[0] || '';")
    def shows(text):
        shown = browser.run(row.replace("arguments[0]", repr(workstation))).strip()
        return shown.endswith(text[1:]) if text.startswith("$") else text in shown

    for text in sys.argv[6:]:
        rig.wait_for("%r on %s's row" % (text, workstation), lambda: shows(text), timeout=90)
        with open(log, "a") as f:
            f.write(text + "\n")
    assert browser.run("return window.notReloaded === true;"), "the room was refreshed in place"
finally:
    browser.close()

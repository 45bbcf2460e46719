#!/usr/bin/env python3
"""The results journal against power cuts, on file systems that keep data in
order and on those that do not.

Real examinations are run through the real journal (kolt_journal_drive) under
strace, which records every file-system operation on the results folder.
From that record every crash state a file system may leave is rebuilt, and
the readers (kolt_crash_state_reader: the rows the resume and the uploader
take, and what kolt-report scores) are run on each:

  ordered    the folder as it stood after each operation (what a file system
             that persists operations in order leaves at any cut);
  torn       the write in flight when the power went, cut at every byte;
  zeros      data not synced yet replaced by zeros, the file's size already
             grown (a FAT stick without a journal: size before data);
  stale      the same with stale bytes: another examination's table of the
             same subject at the same offsets, as a reused cluster holds;
  reordered  of the sectors (512 bytes) not synced yet, any subset written,
             the others zeros or stale.

Data synced by fsync before the cut is on the disk in every model. Checked on
every state: no row synced before the cut is missing, no row is counted that
the program did not write whole at that place of that examination, the report
scores no answer that was not given, and a sidecar, where there is one, is
whole.

A control run first: the same states read by a reader that trusts every
whole line (the reader alone, without the checks) must show violations in
the weak models, or the simulator could not see what it looks for.

  crash_states.py [--short] DRIVE READER
"""

import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

SECTOR = 512
TRACED = "openat,open,creat,write,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,close"


def unhex(text):
    return bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-f]{2})", text))


class Op:
    def __init__(self, kind, **fields):
        self.kind = kind
        self.__dict__.update(fields)


def record(drive, scenario, folder):
    """The operations a run of the journal made in folder, in the order they returned."""
    trace = folder + ".trace"
    subprocess.run(["strace", "-f", "-qq", "-y", "-xx", "-s", "100000000", "-e", "trace=" + TRACED,
                    "-o", trace, drive, folder, scenario], check=True)
    pending = {}
    lines = []
    with open(trace, encoding="ascii", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r"^(\d+)\s+(.*)$", line)
            if not m:
                continue
            pid, rest = m.groups()
            if rest.endswith("<unfinished ...>"):
                pending[pid] = rest[: -len("<unfinished ...>")]
                continue
            r = re.match(r"^<\.\.\. \w+ resumed>(.*)$", rest)
            if r:
                rest = pending.pop(pid, "") + r.group(1)
            lines.append(rest)
    root = os.fsencode(folder) + b"/"
    ops = []
    for rest in lines:
        m = re.match(r"^(\w+)\((.*)\) += (-?\d+)", rest)
        if not m or int(m.group(3)) < 0:
            continue
        name, args, result = m.group(1), m.group(2), int(m.group(3))
        strings = [unhex(s) for s in re.findall(r'"((?:\\x[0-9a-f]{2})*)"', args)]
        fdpath = re.match(r"^(\d+)<((?:\\x[0-9a-f]{2})*)>", args)
        fd_path = unhex(fdpath.group(2)) if fdpath else None
        # A name relative to a folder's descriptor (unlinkat, renameat ...).
        if re.search(r"at2?$", name) and fd_path is not None and strings and not strings[0].startswith(b"/"):
            strings[0] = fd_path + b"/" + strings[0]
        inside = lambda p: p is not None and (p.startswith(root) or p == root[:-1])
        if name in ("openat", "open", "creat"):
            path = strings[0]
            if not inside(path):
                continue
            ops.append(Op("open", path=path, fd=result, create="O_CREAT" in args, trunc="O_TRUNC" in args,
                          append="O_APPEND" in args, directory="O_DIRECTORY" in args))
        elif name == "write" and inside(fd_path):
            ops.append(Op("write", fd=int(fdpath.group(1)), data=strings[0][:result]))
        elif name in ("fsync", "fdatasync") and inside(fd_path):
            ops.append(Op("fsync", fd=int(fdpath.group(1))))
        elif name == "close" and inside(fd_path):
            ops.append(Op("close", fd=int(fdpath.group(1))))
        elif name in ("rename", "renameat", "renameat2") and inside(strings[0]):
            ops.append(Op("rename", src=strings[0], dst=strings[1]))
        elif name in ("unlink", "unlinkat") and inside(strings[0]):
            ops.append(Op("rmdir" if "AT_REMOVEDIR" in args else "unlink", path=strings[0]))
        elif name == "rmdir" and inside(strings[0]):
            ops.append(Op("rmdir", path=strings[0]))
        elif name in ("mkdir", "mkdirat") and inside(strings[0]):
            ops.append(Op("mkdir", path=strings[0]))
    os.unlink(trace)
    return ops


class Disk:
    """The folder as the program saw it, op by op: names to files, files'
    contents, and for each file what is synced and what is not yet."""

    def __init__(self):
        self.names = {}  # path -> inode
        self.content = {}  # inode -> bytearray
        self.synced = {}  # inode -> bytes on the disk for sure
        self.unsynced = defaultdict(list)  # inode -> [(offset, data)] since the last sync
        self.fds = {}  # fd -> [inode, position, append]
        self.next = 0

    def apply(self, op):
        if op.kind == "open":
            if op.directory:
                self.fds[op.fd] = [None, 0, False]
                return
            inode = self.names.get(op.path)
            if inode is None or op.trunc:
                if inode is None:
                    inode = self.next = self.next + 1
                    self.names[op.path] = inode
                self.content[inode] = bytearray()
                self.synced.setdefault(inode, b"")
                self.unsynced[inode] = []
            self.fds[op.fd] = [inode, 0, op.append]
        elif op.kind == "write":
            inode, position, append = self.fds[op.fd]
            data = self.content[inode]
            at = len(data) if append else position
            data[at:at + len(op.data)] = op.data
            self.unsynced[inode].append((at, op.data))
            self.fds[op.fd][1] = at + len(op.data)
        elif op.kind == "fsync":
            inode = self.fds[op.fd][0]
            if inode is not None:
                self.synced[inode] = bytes(self.content[inode])
                self.unsynced[inode] = []
        elif op.kind == "close":
            self.fds.pop(op.fd, None)
        elif op.kind == "rename":
            self.names[op.dst] = self.names.pop(op.src)
        elif op.kind == "unlink":
            self.names.pop(op.path, None)
        elif op.kind == "rmdir" or op.kind == "mkdir":
            pass

    def files(self):
        return {os.path.basename(path): inode for path, inode in self.names.items()}


def row_lines(text):
    """The complete lines after the header."""
    return text.split(b"\n")[1:-1] if b"\n" in text else []


def states(ops, stale_tables, short):
    """Every crash state: (model, files by name)."""
    disk = Disk()
    for k in range(len(ops) + 1):
        files = {name: bytes(disk.content[inode]) for name, inode in disk.files().items()}
        yield "ordered", k, files
        if k < len(ops) and ops[k].kind == "write":
            # The write in flight, cut at every byte.
            op = ops[k]
            inode, position, append = disk.fds[op.fd]
            name = next((n for n, i in disk.files().items() if i == inode), None)
            if name is not None:
                at = len(disk.content[inode]) if append else position
                step = 7 if short else 1
                for cut in range(1, len(op.data), step):
                    torn = dict(files)
                    data = bytearray(disk.content[inode])
                    data[at:at + cut] = op.data[:cut]
                    torn[name] = bytes(data)
                    yield "torn", k, torn
        # What is not synced yet, replaced as a weak file system may leave it.
        for name, inode in disk.files().items():
            pending = disk.unsynced.get(inode)
            if not pending:
                continue
            final = bytes(disk.content[inode])
            lo = min(at for at, _ in pending)
            fillers = [("zeros", lambda a, b: bytes(b - a))]
            for stale in stale_tables:
                # The other table's bytes at the same offsets, and (the worst
                # case) its rows from the one of the same pair on, as a reused
                # cluster holds them when it happens to start where this row does.
                fillers.append(("stale", lambda a, b, s=stale: (s[a:b] + bytes(b - a))[: b - a]))
                stale_rows = row_lines(stale)
                index = final[:lo].count(b"\n") - 1
                aligned = b"".join(line + b"\n" for line in stale_rows[max(index, 0):])
                fillers.append(("stale", lambda a, b, s=aligned: (s + bytes(b - a))[: b - a]))
            for model, fill in fillers:
                yield model, k, {**files, name: final[:lo] + fill(lo, len(final))}
            # Sectors not synced: any subset on the disk, the others zeros or stale.
            first, last = lo // SECTOR, (len(final) - 1) // SECTOR
            sectors = list(range(first, last + 1))
            if len(sectors) > (6 if short else 10):
                sectors = sectors[-(6 if short else 10):]
            for mask in range(1, 1 << len(sectors)):
                for model, fill in fillers:
                    data = bytearray(final[:lo] + fill(lo, len(final)))
                    for bit, sector in enumerate(sectors):
                        if mask >> bit & 1:
                            a, b = max(sector * SECTOR, lo), min((sector + 1) * SECTOR, len(final))
                            data[a:b] = final[a:b]
                    yield "reordered", k, {**files, name: bytes(data)}
        if k < len(ops):
            disk.apply(ops[k])


def promised(ops):
    """For each cut k: the rows of each table on the disk for sure, by stem."""
    disk = Disk()
    result = []
    for k in range(len(ops) + 1):
        rows = {}
        for name, inode in disk.files().items():
            if name.endswith(b"_beh.tsv"):
                rows[name[: -len(b"_beh.tsv")].decode()] = len(row_lines(disk.synced.get(inode, b"")))
        result.append(rows)
        if k < len(ops):
            disk.apply(ops[k])
    return result


def final_rows(ops):
    """What the program meant each table to hold: its rows at the end, by stem."""
    disk = Disk()
    written = {}
    for op in ops:
        disk.apply(op)
        for name, inode in disk.files().items():
            if name.endswith(b"_beh.tsv"):
                written[name[: -len(b"_beh.tsv")].decode()] = row_lines(bytes(disk.content[inode]))
    return written


def check(scenario, ops, stale_tables, reader, short, totals, plain=False):
    promises = promised(ops)
    meant = final_rows(ops)
    # The answers each examination's rows give: (topic, left, right) -> side.
    answers = {}
    for stem, rows in meant.items():
        given = {}
        for row in rows:
            f = row.split(b"\t")
            given[(f[2].decode(), f[4].decode()[1:], f[5].decode()[1:])] = "L" if f[6] == b"left" else "R"
        answers[stem] = given
    batch, keys = [], {}
    violations = []

    def run_batch():
        if not batch:
            return
        command = [reader, "--plain"] if plain else [reader]
        out = subprocess.run(command, input=b"".join(batch), stdout=subprocess.PIPE, check=True).stdout
        counted = set()
        for line in out.decode("utf-8", "replace").split("\n"):
            f = line.split("\t")
            if len(f) < 3 or f[1] == "end":
                continue
            sid, stem, what = f[0], f[1], f[2]
            model, k = keys[sid]
            totals.setdefault(model, [0, 0])
            if stem not in meant:
                continue
            if what == "sidecar" and f[3] == "damaged":
                violations.append(f"{model} cut {k}: {stem} sidecar not whole")
            elif what == "rows":
                counted.add((sid, stem))
                if int(f[3]) < promises[k].get(stem, 0):
                    violations.append(f"{model} cut {k}: {stem} {f[3]} rows, {promises[k][stem]} synced")
            elif what == "row":
                i = int(f[3])
                body = "\t".join(f[4:]).encode()
                if i >= len(meant[stem]) or meant[stem][i].rsplit(b"\t", 1)[0] != body:
                    violations.append(f"{model} cut {k}: {stem} row {i} counted but never written there")
            elif what == "report":
                for pair in f[4].split():
                    t, l, r, side = pair.split(":")
                    if answers[stem].get((t, l, r)) != side:
                        violations.append(f"{model} cut {k}: {stem} report scores {pair}, not an answer given")
        # Rows synced in a table that no reader takes (no sidecar beside it) are lost too.
        for sid, (model, k) in keys.items():
            for stem, rows in promises[k].items():
                if rows > 0 and (sid, stem) not in counted:
                    violations.append(f"{model} cut {k}: {stem} {rows} rows synced, read by no reader")
        batch.clear()
        keys.clear()

    count = 0
    for model, k, files in states(ops, stale_tables, short):
        sid = str(count)
        count += 1
        keys[sid] = (model, k)
        totals.setdefault(model, [0, 0])[0] += 1
        parts = [f"state {sid}\n".encode()]
        for name, data in files.items():
            parts.append(b"file " + name + b" " + str(len(data)).encode() + b"\n" + data + b"\n")
        parts.append(b"end\n")
        batch.append(b"".join(parts))
        if len(batch) >= 2000:
            run_batch()
    run_batch()
    for v in violations:
        totals[v.split(" ")[0]][1] += 1
    return count, violations


def main():
    args = sys.argv[1:]
    short = "--short" in args
    args = [a for a in args if a != "--short"]
    drive, reader = args
    scenarios = ["whole", "resumed", "folder"] if short else ["whole", "resumed", "restarted", "folder"]
    totals = {}
    failed = False
    with tempfile.TemporaryDirectory(prefix="kolt-crash-") as work:
        # Another examination of the same subject: the stale bytes.
        other = os.path.join(work, "other")
        record(drive, "other", other)
        stale_tables = []
        for name in sorted(os.listdir(other)):
            if name.endswith("_beh.tsv"):
                with open(os.path.join(other, name), "rb") as f:
                    stale_tables.append(f.read())
        # The control: without the checks, the weak models must show faults.
        control_ops = record(drive, "whole", os.path.join(work, "control"))
        control = {}
        _, control_violations = check("control", control_ops, stale_tables, reader, True, control, plain=True)
        caught = {model for model, (_, bad) in control.items() if bad}
        print(f"control (every whole line trusted): {len(control_violations)} violations, in "
              + ", ".join(sorted(caught)))
        if not {"stale", "reordered"} <= caught:
            print("  the control saw no fault in the stale or reordered states: the simulator is blind")
            failed = True
        for scenario in scenarios:
            folder = os.path.join(work, scenario)
            ops = record(drive, scenario, folder)
            count, violations = check(scenario, ops, stale_tables, reader, short, totals)
            print(f"{scenario}: {len(ops)} operations recorded, {count} crash states, {len(violations)} violations")
            for v in violations[:20]:
                print("  " + v)
            failed |= bool(violations)
    for model, (count, bad) in sorted(totals.items()):
        print(f"model {model}: {count} states, {bad} violations")
    total = sum(c for c, _ in totals.values())
    bad = sum(b for _, b in totals.values())
    print(f"{total} crash states, {bad} violations")
    print(f"{0 if failed else 1} passed, {1 if failed else 0} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Operator page timings: the room, the lists (first page, filtered, deep
in the paging) and one examination, served by a real kolt-server from a
store of 10^3 and of 10^5 examinations (108 rows each), side by side with
the server's floor (its style sheet: HTTP alone, no session, no query).
Nothing passes or fails on the numbers.

usage: page_timings.py KOLT_SERVER [--large N] [--rounds N]
"""

import argparse
import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "operator"))
import rig  # noqa: E402

WORKSTATIONS = 100

# Examinations, their rows and workstations written straight into the store's tables, the way
# the batches would leave them: 85 % complete with 108 rows, the rest in progress part way.
POPULATE = """
INSERT INTO workstation (name, token_hash, last_seen, program_version, platform, backlog_rows)
SELECT 'WS' || lpad(w::text, 3, '0'), md5(w::text), now() - (w % 7) * interval '1 s', '1.01',
       CASE WHEN w % 3 = 0 THEN 'win32' ELSE 'linux-x86_64' END, w % 5
FROM generate_series(1, {ws}) w;
INSERT INTO examination (id, stem, workstation_id, participant, started, finished, status, sidecar, sidecar_text, header)
SELECT id, 'sub-P' || i || '_ses-' || id || '_task-kolt', 1 + i % {ws}, 'P' || i, started,
       CASE WHEN i % 20 < 17 THEN started END, CASE WHEN i % 20 < 17 THEN 'complete' ELSE 'in progress' END,
       jsonb_build_object('examination_id', id, 'registration',
                          jsonb_build_object('code', 'P' || i, 'surname_initials', 'Иванов И. И.')), '{{}}',
       'participant\ttrial_index'
FROM (SELECT i, to_char(timestamp '2026-01-01' + i * interval '3 min', 'YYYYMMDD"T"HH24MISS"000x"') || 'WSx' ||
             lpad(i::text, 8, '0') AS id,
             to_char(timestamp '2026-01-01' + i * interval '3 min', 'YYYY-MM-DD"T"HH24:MI:SS".000+03:00"') AS started
      FROM generate_series(1, {n}) i) s;
INSERT INTO answer (examination_id, trial_index, participant, topic, pair_number, left_id, right_id, response,
                    chosen_id, shown_at, onset, response_time, line)
SELECT e.id, t, e.participant, t / 36 + 1, t % 36 + 1, 'L1', 'R1', 'left', 'L1', '2026-01-01T09:00:00.000',
       t * 4.5, 3.2, e.participant || '\t' || t
FROM examination e CROSS JOIN generate_series(0, 107) t
WHERE e.status = 'complete' OR t < 40;
ANALYZE;
"""


def measure(client, path, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        status, _, body = client.request("GET", path)
        times.append((time.perf_counter() - start) * 1000)
        assert status == 200, (path, status, body[:200])
    times.sort()
    return statistics.median(times), times[min(len(times) - 1, int(len(times) * 0.99))]


def pages(server, client, n):
    # Deep in the paging: the cursor of the row half way down, as "further" links carry it.
    middle = server.sql("SELECT started || '~' || id FROM examination ORDER BY started COLLATE \"C\" DESC, "
                        "id COLLATE \"C\" DESC OFFSET %d LIMIT 1" % (n // 2)).strip()
    one = server.sql("SELECT id FROM examination WHERE status = 'complete' LIMIT 1").strip()
    day = server.sql("SELECT left(started, 10) FROM examination ORDER BY started DESC LIMIT 1").strip()
    return [
        ("floor: style sheet", "/static/operator.css", 50),
        ("room (100 workstations)", "/room", 50),
        ("list: first page", "/examinations", 200),
        ("list: one workstation", "/examinations?workstation=WS042", 200),
        ("list: one day", "/examinations?day=" + day, 200),
        ("list: one status", "/examinations?status=in%20progress", 200),
        ("list: one code", "/examinations?code=P777", 200),
        ("list: half way through the paging", "/examinations?after=" + urllib.parse.quote(middle), 200),
        ("one examination (108 rows)", "/examinations/" + one, 200),
    ], {"room (100 workstations)": 50}


def report_time(client, server):
    """The report of one day, made afresh for each of five days (a report is kept 30 s per choice)."""
    days = server.sql("SELECT DISTINCT left(started, 10) FROM examination ORDER BY 1 LIMIT 5").split()
    times = []
    for day in days:
        start = time.perf_counter()
        status, _, body = client.request("GET", "/report/files/summary.tsv?day=" + day)
        times.append((time.perf_counter() - start) * 1000)
        assert status == 200, body[:200]
    count = int(server.sql("SELECT count(*) FROM examination WHERE left(started, 10) = '%s'" % days[0]))
    return (statistics.median(times), max(times)), count


def run(binary, n, rounds):
    server = rig.Server(binary, "bench")
    try:
        server.add_operator("bench", "bench password")
        server.start()  # the operators' schema and indexes are made as it starts
        started = time.perf_counter()
        server.sql(POPULATE.format(ws=WORKSTATIONS, n=n))
        loaded = time.perf_counter() - started
        client = rig.Http(server)
        assert client.login("bench", "bench password")[0] == 303
        table, targets = pages(server, client, n)
        results = {}
        for name, path, target in table:
            measure(client, path, 3)  # warm
            results[name] = (measure(client, path, rounds), targets.get(name, target))
        timing, per_day = report_time(client, server)
        assert abs(per_day - 480) <= 1, per_day  # one every 3 minutes
        results["report: one day (480 examinations)"] = (timing, 0)
        return results, loaded
    finally:
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--large", type=int, default=100000)
    parser.add_argument("--rounds", type=int, default=50)
    args = parser.parse_args()
    small, small_load = run(args.binary, 1000, args.rounds)
    large, large_load = run(args.binary, args.large, args.rounds)
    print("Operator pages, kolt-server on its own PostgreSQL 15, %d workstations; ms per page over %d requests "
          "(store filled in %.0f s and %.0f s)" % (WORKSTATIONS, args.rounds, small_load, large_load))
    print("%-36s %20s %20s %10s" % ("page", "10^3: median / p99", "%d: median / p99" % args.large, "target"))
    for name in small:
        (sm, sp), target = small[name]
        (lm, lp), _ = large[name]
        goal = "baseline" if name.startswith("floor") else ("< %d" % target if target else "—")
        print("%-36s %9.1f / %-8.1f %9.1f / %-8.1f %10s" % (name, sm, sp, lm, lp, goal))


if __name__ == "__main__":
    main()

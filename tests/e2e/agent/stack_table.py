#!/usr/bin/env python3
"""An ifStackTable (IF-MIB, 1.3.6.1.2.1.31.1.2.1) served through snmpd's pass_persist, whose rows are
created and destroyed through ifStackStatus (RowStatus): createAndGo(4) and createAndWait(5) make a
row, destroy(6) drops it, active(1) and notInService(2) change it. Every column is served, the index
columns included (ifStackHigherLayer, ifStackLowerLayer, both INTEGER), so that a walk finds the rows.
snmpd hands a SET to pass_persist only for a name its GET answers: a cell of a row that does not exist
reads as 0 to a GET (walks never show it), so that the SET creating the row reaches this script.

Usage: stack_table.py ROWS [LOG]: ROWS rows (h, h + 1) for h = 1 .. ROWS at the start; every SET that
is taken is appended to LOG as "set OID VALUE", and the rows to LOG.rows after each change.
"""
import bisect
import sys

ENTRY = (1, 3, 6, 1, 2, 1, 31, 1, 2, 1)
rows = {}  # (higher, lower) -> status
pending = {}  # (higher, lower) -> values of the index columns set ahead of the status
log_path = sys.argv[2] if len(sys.argv) > 2 else None


def note(line):
    del cache[:]
    if not log_path:
        return
    with open(log_path, "a") as f:
        f.write(line + "\n")
    with open(log_path + ".rows", "w") as f:
        for (h, l), s in sorted(rows.items()):
            f.write("%d %d %d\n" % (h, l, s))


def parse(text):
    return tuple(int(a) for a in text.strip().strip(".").split("."))


def value(column, key):
    if column == 1:
        return key[0]
    if column == 2:
        return key[1]
    return rows[key]


cache = []  # every served name in order, as (name, column, key); rebuilt after a change


def names():
    if not cache:
        keys = sorted(rows)
        cache.extend((ENTRY + (column,) + key, column, key) for column in (1, 2, 3) for key in keys)
    return cache


def answer(name, column, key):
    out.write(".%s\ninteger\n%d\n" % (".".join(map(str, name)), value(column, key)))


def get(oid):
    if len(oid) == len(ENTRY) + 3 and oid[: len(ENTRY)] == ENTRY:
        column, key = oid[len(ENTRY)], oid[len(ENTRY) + 1:]
        if column in (1, 2, 3) and key in rows:
            return answer(oid, column, key)
        if column in (1, 2, 3) and len(key) == 2:
            out.write(".%s\ninteger\n0\n" % ".".join(map(str, oid)))
            return
    out.write("NONE\n")


def getnext(oid):
    served = names()
    # The first name above oid: a bisection, so that a walk of a long table stays linear.
    at = bisect.bisect_right(served, (oid, 4))
    if at < len(served):
        return answer(*served[at])
    out.write("NONE\n")


def set_(oid, typed):
    kind, _, text = typed.strip().partition(" ")
    if len(oid) != len(ENTRY) + 3 or oid[: len(ENTRY)] != ENTRY or oid[len(ENTRY)] not in (1, 2, 3):
        return "not-writable"
    if kind.lower() != "integer":
        return "wrong-type"
    column, key, v = oid[len(ENTRY)], oid[len(ENTRY) + 1:], int(text)
    if column in (1, 2):
        if key in rows:
            return "not-writable"
        pending[key] = True
        return "DONE"
    if v in (4, 5):
        if key in rows:
            return "inconsistent-value"
        rows[key] = 1 if v == 4 else 2
    elif v == 6:
        rows.pop(key, None)
    elif v in (1, 2):
        if key not in rows:
            return "inconsistent-value"
        rows[key] = v
    else:
        return "wrong-value"
    pending.pop(key, None)
    note("set .%s %d" % (".".join(map(str, oid)), v))
    return "DONE"


for h in range(1, int(sys.argv[1]) + 1 if len(sys.argv) > 1 else 3):
    rows[(h, h + 1)] = 1
note("start")
out = sys.stdout
while True:
    line = sys.stdin.readline()
    if not line:
        break
    command = line.strip()
    if command == "PING":
        out.write("PONG\n")
    elif command == "get":
        get(parse(sys.stdin.readline()))
    elif command == "getnext":
        getnext(parse(sys.stdin.readline()))
    elif command == "set":
        oid = parse(sys.stdin.readline())
        out.write(set_(oid, sys.stdin.readline()) + "\n")
    out.flush()

#!/usr/bin/env python3
"""Writes the linker's section order that packs the think cycle's code together.

Reads one or more callgrind profiles of the agent taken with --demangle=no (as replay.py's --wrap
takes them, see README "Code layout") and writes, one a line, the section of every function of the
agent that ran in them, the most instructions first:

    tools/hotcode/order.py OUT/1/*/callgrind.out > tools/hotcode/hot-sections.txt

Only the agent's own functions are listed (not the C and maths libraries'); a name the build no
longer has is passed over by the linker, so a stale list costs nothing but locality.
"""
import re
import sys
from collections import defaultdict

NAME = re.compile(r"^(c?fn|c?ob|c?fl|c?fi|fe)=\((\d+)\)(?: (.*))?$")


def self_costs(path, totals):
    names = {"fn": {}, "ob": {}}
    obj = fn = None
    after_call = False
    positions = 1  # "positions: line", or "instr line" with --dump-instr=yes
    with open(path, encoding="utf-8", errors="replace") as profile:
        for line in profile:
            line = line.rstrip("\n")
            match = NAME.match(line)
            if match:
                kind, ident, name = match.groups()
                base = kind[1:] if kind in ("cfn", "cob") else kind
                if base in names:
                    if name is not None:
                        names[base][ident] = name
                    if kind == "fn":
                        fn = names["fn"].get(ident)
                    elif kind == "ob":
                        obj = names["ob"].get(ident)
                continue
            if line.startswith("positions:"):
                positions = len(line.split()) - 1
                continue
            if line.startswith("calls="):
                after_call = True
                continue
            if not line or not (line[0].isdigit() or line[0] in "+-*"):
                continue
            if after_call:  # the inclusive cost of the call just named
                after_call = False
                continue
            fields = line.split()
            if len(fields) > positions and fn is not None and obj is not None and obj.endswith("/agent"):
                totals[fn] += int(fields[positions])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    totals = defaultdict(int)
    for path in sys.argv[1:]:
        self_costs(path, totals)
    for name, cost in sorted(totals.items(), key=lambda item: (-item[1], item[0])):
        if cost > 0 and (name.startswith("_Z") or name == "main"):
            print(f".text.{name}")


if __name__ == "__main__":
    main()

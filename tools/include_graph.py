#!/usr/bin/env python3
"""Lists the folder-to-folder includes of src/ and fails when a folder includes one it may
not, or when the folders form a cycle.

A folder is the first directory under src/, except that the rooms of radio/ (radio/link/,
radio/codec/) are folders of their own; src/platform/sim/ counts as platform/. An include
names its folder by the first parts of its quoted path. Prints one line per edge, "from ->
to (count)", then each broken rule with the includes that break it, and for a cycle the
folders on it and the includes that close it.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# Folders that stand apart inside their parent: a path under one belongs to it.
ROOMS = ("radio/link", "radio/codec")

# What a folder may include besides itself. A folder without a row may include any folder
# that makes no cycle.
MAY_INCLUDE = {
    # What stands in for DOS, the BIOS and the PC depends on nothing of ours.
    "platform": set(),
    # The bus, the EEPROM transfers, identification and the back-ends: wires and nothing else.
    "radio/link": {"platform"},
    # The image and its codecs: values in, bytes out, and back; no screen, page or bus.
    "radio/codec": {"params", "planning", "platform"},
    # The operations stand on the link and the codec, below the shell and the jobs.
    "radio": {"pages", "params", "planning", "platform", "radio/codec", "radio/link", "screen"},
}


def folder_of(path):
    """The folder a path under src/ (a directory or an include) belongs to."""
    parts = path.replace(os.sep, "/").split("/")
    for room in ROOMS:
        room_parts = room.split("/")
        if parts[: len(room_parts)] == room_parts and len(parts) > len(room_parts):
            return room
    return parts[0]


def folder_edges(src):
    edges = defaultdict(list)  # (from, to) -> ["file: include", ...]
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        if rel == ".":
            continue  # main.cpp stands above every folder
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            here = folder_of(os.path.relpath(path, src))
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    there = folder_of(m.group(1))
                    if there != here and os.path.isdir(os.path.join(src, there)):
                        edges[(here, there)].append(f"{os.path.relpath(path, src)}: {m.group(1)}")
    return edges


def broken_rules(edges):
    """The edges a folder's row does not allow, in order."""
    return [(a, b) for (a, b) in sorted(edges) if a in MAY_INCLUDE and b not in MAY_INCLUDE[a]]


def find_cycle(nodes, graph):
    """One cycle as a list of folders (first == last), or None."""
    state = {}  # 1 on the path, 2 done
    path = []

    def visit(n):
        state[n] = 1
        path.append(n)
        for m in sorted(graph[n]):
            if state.get(m) == 1:
                return path[path.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        path.pop()
        state[n] = 2
        return None

    for n in sorted(nodes):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "src")
    edges = folder_edges(src)
    graph = defaultdict(set)
    nodes = set()
    for (a, b), where in sorted(edges.items()):
        print(f"{a} -> {b} ({len(where)})")
        graph[a].add(b)
        nodes.update((a, b))
    failed = False
    for a, b in broken_rules(edges):
        allowed = ", ".join(sorted(MAY_INCLUDE[a])) or "nothing of ours"
        print(f"{a}/ may include only {allowed}; it includes {b}/:", file=sys.stderr)
        for w in edges[(a, b)]:
            print(f"  {w}", file=sys.stderr)
        failed = True
    cycle = find_cycle(nodes, graph)
    if cycle is not None:
        print("folder-level include cycle: " + " -> ".join(cycle), file=sys.stderr)
        for a, b in zip(cycle, cycle[1:]):
            for w in edges[(a, b)]:
                print(f"  {w}", file=sys.stderr)
        failed = True
    if failed:
        return 1
    print("every folder includes only what its rule allows; no folder-level include cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Lists the folder-to-folder includes of src/ and fails when the folders form a cycle.

A folder is the first directory under src/ (src/platform/sim/ counts as platform/);
an include names its folder by the first part of its quoted path. Prints one line per
edge, "from -> to (count)", and for a cycle the folders on it and the includes that close it.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_edges(src):
    edges = defaultdict(list)  # (from, to) -> ["file: include", ...]
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        if rel == ".":
            continue  # main.cpp stands above every folder
        here = rel.split(os.sep)[0]
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    there = m.group(1).split("/")[0]
                    if there != here and os.path.isdir(os.path.join(src, there)):
                        edges[(here, there)].append(f"{os.path.relpath(path, src)}: {m.group(1)}")
    return edges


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
    cycle = find_cycle(nodes, graph)
    if cycle is None:
        print("no folder-level include cycle")
        return 0
    print("folder-level include cycle: " + " -> ".join(cycle), file=sys.stderr)
    for a, b in zip(cycle, cycle[1:]):
        for w in edges[(a, b)]:
            print(f"  {w}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

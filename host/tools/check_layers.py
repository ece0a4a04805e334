#!/usr/bin/env python3
"""Fails when the folders of host/src include each other in a cycle.

Every `#include "folder/..."` line in a file below src/<folder>/ is an edge
from that folder to the included one (main.cpp counts as the folder "main").
Data and calls then run one way: a folder can be read, tested and replaced
without dragging in the folders that use it.

    check_layers.py [SRC_DIR] [--graph]

--graph prints the edges, one folder a line, even when there is no cycle.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = {".hpp", ".cpp", ".h", ".cc"}


def folder_of(relative: pathlib.PurePath) -> str:
    return relative.parts[0] if len(relative.parts) > 1 else relative.stem


def include_graph(src: pathlib.Path) -> dict[str, dict[str, list[str]]]:
    """folder -> included folder -> the files (below src) whose lines make the edge."""
    graph: dict[str, dict[str, list[str]]] = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        relative = path.relative_to(src)
        here = folder_of(relative)
        edges = graph.setdefault(here, {})
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            # Includes relative to the file itself stay inside its folder.
            if "/" not in target:
                continue
            there = target.split("/", 1)[0]
            if there != here and (src / there).is_dir():
                edges.setdefault(there, []).append(str(relative))
    return graph


def cycles(graph: dict[str, dict[str, list[str]]]) -> list[list[str]]:
    """The strongly connected groups of more than one folder (Tarjan)."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    groups: list[list[str]] = []

    def visit(node: str) -> None:
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, {})):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main(argv: list[str]) -> int:
    show_graph = "--graph" in argv
    paths = [a for a in argv if not a.startswith("--")]
    src = pathlib.Path(paths[0]) if paths else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    graph = include_graph(src)
    if show_graph:
        for folder in sorted(graph):
            print(f"{folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
    found = cycles(graph)
    for group in found:
        print(f"include cycle between {', '.join(group)}:", file=sys.stderr)
        members = set(group)
        for folder in group:
            for there, files in sorted(graph[folder].items()):
                if there in members:
                    print(f"  {folder} -> {there}: {', '.join(sorted(set(files)))}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Checks that the libraries of src/ only include headers of libraries below them.

The order is read from src/layers.txt (bottom first). A line is either a library's name,
whose code is the top-level folder of that name under src/, or `name: folder ...`, which
names the library's folders under src/; `**` in a folder stands for any run of folders
(`board/**/presentation` is every `presentation` folder at any depth under `board`). A
file belongs to the library whose folder holding it is the deepest, so a library may
take sub-folders out of another's top-level folder; files under engine/ are `engine`.
Any quoted include that names a later library, headers included, is printed with its
file and line, and the script exits 1. Usage: check-layers.py [REPO_ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')


def folder_pattern(folder):
    parts = [p for p in folder.strip('/').split('/') if p]
    expr = ''
    for part in parts:
        expr += r'(?:[^/]+/)*' if part == '**' else re.escape(part) + '/'
    return re.compile(expr)


def read_layers(root):
    """The libraries bottom first, each with the patterns of its folders under src/."""
    layers = []
    with open(os.path.join(root, 'src', 'layers.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, _, folders = line.partition(':')
            name = name.strip()
            folders = folders.split() if folders.strip() else [name]
            layers.append((name, [folder_pattern(folder) for folder in folders]))
    return layers


class Layers:
    def __init__(self, root):
        self.root = root
        self.layers = read_layers(root)
        self.rank = {name: rank for rank, (name, _) in enumerate(self.layers)}

    def library_of_src(self, relative):
        """The library of a path relative to src/ ('board/model/block.h'), or None."""
        best, depth = None, -1
        for name, patterns in self.layers:
            for pattern in patterns:
                m = pattern.match(relative)
                if m and m.end() > depth:
                    best, depth = name, m.end()
        return best

    def library_of(self, path):
        parts = os.path.relpath(path, self.root).split(os.sep)
        if parts[0] == 'engine':
            return 'engine'
        if parts[0] == 'src' and len(parts) > 2:
            return self.library_of_src('/'.join(parts[1:]))
        return None

    def included_library(self, including_dir, target):
        beside = os.path.normpath(os.path.join(including_dir, target))
        if os.path.exists(beside):
            return self.library_of(beside)
        if target.startswith('engine/'):
            return 'engine'
        return self.library_of_src(target)


def violations(root):
    layers = Layers(root)
    rank = layers.rank
    found = []
    for top in ('engine', 'src'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                me = layers.library_of(path)
                if me not in rank:
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        other = layers.included_library(folder, m.group(1))
                        if other in rank and rank[other] > rank[me]:
                            found.append(f'{os.path.relpath(path, root)}:{number}: '
                                         f'{me} includes the later library {other}: {line.strip()}')
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f'check-layers: {len(found)} include(s) against the order of src/layers.txt')
        return 1
    print('check-layers: every include follows src/layers.txt')
    return 0


if __name__ == '__main__':
    sys.exit(main())

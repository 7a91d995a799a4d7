#!/usr/bin/env python3
"""Checks that the libraries of src/ only include headers of libraries below them.

The order is read from src/layers.txt (bottom first). A file belongs to the library of
its top-level folder under src/ (or to `engine` under engine/). Any quoted include that
names a later library, headers included, is printed with its file and line, and the
script exits 1. Usage: check-layers.py [REPO_ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')


def read_layers(root):
    names = []
    with open(os.path.join(root, 'src', 'layers.txt'), encoding='utf-8') as f:
        for line in f:
            name = line.split('#', 1)[0].strip()
            if name:
                names.append(name)
    return {name: rank for rank, name in enumerate(names)}


def library_of(root, path):
    parts = os.path.relpath(path, root).split(os.sep)
    if parts[0] == 'engine':
        return 'engine'
    if parts[0] == 'src' and len(parts) > 2:
        return parts[1]
    return None


def included_library(root, including_dir, target):
    beside = os.path.normpath(os.path.join(including_dir, target))
    if os.path.exists(beside):
        return library_of(root, beside)
    return target.split('/', 1)[0]


def violations(root):
    rank = read_layers(root)
    found = []
    for top in ('engine', 'src'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                me = library_of(root, path)
                if me not in rank:
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        other = included_library(root, folder, m.group(1))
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

#!/usr/bin/env python3
"""Checks that the libraries of src/ only include headers of libraries below them.

The order is read from src/layers.txt (bottom first). A line is either a library's name,
whose code is the top-level folder of that name under src/, or `name: folder ...`, which
names the library's folders under src/; `**` in a folder stands for any run of folders
(`board/**/presentation` is every `presentation` folder at any depth under `board`). A
file belongs to the library whose folder holding it is the deepest, so a library may
take sub-folders out of another's top-level folder; files under engine/ are `engine`.
Any quoted include that names a later library, headers included, is printed with its
file and line, and the script exits 1.

Inside a library named by its top-level folder, a line `folders NAME: a b c ...` orders
that library's first-level folders bottom first, as the libraries are: a file under
src/NAME/b/ may include files of src/NAME/a/ and of its own folder, never of src/NAME/c/.
Once a library has an order every one of its folders must be in it, so a new folder is
placed on purpose; files directly in src/NAME/ sit above all of them. A `*` in the order
places every folder the order does not name, side by side: each of them may include the
folders below the `*`, never one another (the events, each beside the others).

A line `hidden NAME: path ...` names what shows a library and so stays out of it: no file
of NAME includes a header whose path (engine/... from the root, anything else under src/)
starts with one of the paths, nor declares a variable or member that holds a scene object
(a declaration naming GameObject). A path may hold `*` (one name) and `**` (any run of folders); a path
written `!path` is let through although an earlier one hides it. A line `rules NAME: folder
...` (folders under src/NAME/, with `*` and `**` as above) narrows the hidden line to the
files under those folders, apart from those in a folder the hidden line names itself (a
view beside the rules it shows is not a rule). A line `allow NAME: file` (under src/) lets
one file still do so until it is changed; an allowed file that no longer needs it is
reported, so the list only shrinks.
Usage: check-layers.py [REPO_ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')
# A declaration, not a call or a signature, whose type names the scene's object.
HOLDS_SCENE_OBJECT = re.compile(r'^\s*(?!class\b|struct\b|friend\b|using\b|return\b|//)[^()/;]*'
                                r'\bGameObject\b[^()/;]*[\s&*>]\w+\s*(=[^;]*|\{[^;]*\})?;')


def folder_pattern(folder):
    parts = [p for p in folder.strip('/').split('/') if p]
    expr = ''
    for part in parts:
        expr += r'(?:[^/]+/)*' if part == '**' else re.escape(part).replace(r'\*', '[^/]+') + '/'
    return re.compile(expr)


def path_pattern(path):
    """A hidden path as a pattern matched from the start: `**/` any run of folders, `*`
    any run of characters inside one name, the rest as written (a prefix of a file name
    hides every file it begins)."""
    expr = ''
    for piece in re.split(r'(\*\*/|\*)', path):
        expr += r'(?:[^/]+/)*' if piece == '**/' else '[^/]*' if piece == '*' else re.escape(piece)
    return re.compile(expr)


class Hidden:
    """What a library hides (see the module's text): the paths, the paths let through, the
    folders of its rules (None: every file of it) and the files still allowed."""

    def __init__(self):
        self.paths, self.through, self.rules, self.allowed = [], [], None, set()

    def hides(self, target):
        return (any(p.match(target) for p in self.paths) and
                not any(p.match(target) for p in self.through))

    def binds(self, in_src, library_folder):
        """Whether a file (its path under src/) is one of the rules the line binds."""
        if self.rules is None:
            return True
        inside = in_src[len(library_folder) + 1:] if in_src.startswith(library_folder + '/') else None
        return (inside is not None and any(r.match(inside) for r in self.rules) and
                not any(p.match('src/' + in_src) for p in self.paths))


def read_layers(root):
    """The libraries bottom first, each with the patterns of its folders under src/, the
    folder orders (library name -> [folder, ...] bottom first) and what each library
    hides (library name -> Hidden)."""
    layers, orders, hidden = [], {}, {}
    with open(os.path.join(root, 'src', 'layers.txt'), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, _, folders = line.partition(':')
            name = name.strip()
            if name.startswith(('hidden ', 'allow ', 'rules ')):
                keyword, library = name.split(None, 1)
                library = library.strip()
                if library not in [n for n, _ in layers]:
                    raise SystemExit(f'src/layers.txt:{number}: "{keyword} {library}" must follow '
                                     f'its library\'s line')
                rule = hidden.setdefault(library, Hidden())
                if keyword == 'hidden':
                    for path in folders.split():
                        through = path.startswith('!')
                        path = path.lstrip('!')
                        path = path if path.startswith('engine/') else 'src/' + path
                        (rule.through if through else rule.paths).append(path_pattern(path))
                elif keyword == 'rules':
                    rule.rules = [folder_pattern(folder) for folder in folders.split()]
                else:
                    rule.allowed.update(folders.split())
                continue
            if name.startswith('folders '):
                library = name.split(None, 1)[1].strip()
                if library not in [n for n, _ in layers] or library in orders:
                    raise SystemExit(f'src/layers.txt:{number}: "folders {library}" must follow '
                                     f'its library\'s line, once')
                orders[library] = folders.split()
                continue
            plain = not folders.strip()
            folders = folders.split() if not plain else [name]
            layers.append((name, [folder_pattern(folder) for folder in folders]))
            if not plain:
                orders.setdefault(name, None)  # a library of several folders has no order
    for library, order in orders.items():
        if order is None:
            continue
        if len(set(order)) != len(order):
            raise SystemExit(f'src/layers.txt: the folders of {library} name one folder twice')
    return layers, {k: v for k, v in orders.items() if v is not None}, hidden


class Layers:
    def __init__(self, root):
        self.root = root
        self.layers, orders, self.hidden = read_layers(root)
        self.rank = {name: rank for rank, (name, _) in enumerate(self.layers)}
        self.folder_rank = {lib: {folder: r for r, folder in enumerate(order)}
                            for lib, order in orders.items()}

    def place(self, library, folder):
        """A folder's rank in its library's order and whether it sits side by side with
        others (placed by `*`); None for a folder the order leaves out."""
        order = self.folder_rank[library]
        if folder in order:
            return order[folder], False
        if '*' in order:
            return order['*'], True
        return None

    def library_of_src(self, relative):
        """The library of a path relative to src/ ('board/model/block.h'), or None."""
        best, depth = None, -1
        for name, patterns in self.layers:
            for pattern in patterns:
                m = pattern.match(relative)
                if m and m.end() > depth:
                    best, depth = name, m.end()
        return best

    def included_path(self, including_dir, target):
        """The included file's path relative to the root, as the compiler finds it."""
        beside = os.path.normpath(os.path.join(including_dir, target))
        if os.path.exists(beside):
            return os.path.relpath(beside, self.root)
        if target.startswith('engine/'):
            return target
        return 'src/' + target

    def library_of_relative(self, relative):
        parts = relative.split('/')
        if parts[0] == 'engine':
            return 'engine'
        if parts[0] == 'src' and len(parts) > 2:
            return self.library_of_src('/'.join(parts[1:]))
        return None

    def folder_of(self, relative, library):
        """The first-level folder of a file of an ordered library ('' directly in it)."""
        parts = relative.split('/')
        return parts[2] if len(parts) > 3 else ''


def violations(root):
    layers = Layers(root)
    rank = layers.rank
    found = []
    unplaced = set()
    still_allowed = {lib: set(rule.allowed) for lib, rule in layers.hidden.items()}
    for top in ('engine', 'src'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, root).replace(os.sep, '/')
                me = layers.library_of_relative(relative)
                if me not in rank:
                    continue
                order = layers.folder_rank.get(me)
                my_folder = layers.folder_of(relative, me) if order is not None else ''
                if my_folder and layers.place(me, my_folder) is None and (me, my_folder) not in unplaced:
                    unplaced.add((me, my_folder))
                    found.append(f'src/{relative.split("/")[1]}/{my_folder}/: a folder of {me} '
                                 f'missing from "folders {me}" in src/layers.txt')
                in_src = relative.split('/', 1)[1] if relative.startswith('src/') else relative
                rule = layers.hidden.get(me)
                if rule is not None and not rule.binds(in_src, me):
                    rule = None
                allowed = rule.allowed if rule is not None else ()
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        shows = None
                        if m and rule is not None:
                            if rule.hides(layers.included_path(folder, m.group(1))):
                                shows = 'includes what shows it'
                        elif not m and rule is not None and HOLDS_SCENE_OBJECT.match(line):
                            shows = 'holds a scene object'
                        if shows:
                            if in_src in allowed:
                                still_allowed[me].discard(in_src)
                            else:
                                found.append(f'{relative}:{number}: {me} {shows}: {line.strip()}')
                        if not m:
                            continue
                        target = layers.included_path(folder, m.group(1))
                        other = layers.library_of_relative(target)
                        if other in rank and rank[other] > rank[me]:
                            found.append(f'{relative}:{number}: '
                                         f'{me} includes the later library {other}: {line.strip()}')
                        elif other == me and order is not None and my_folder:
                            mine = layers.place(me, my_folder)
                            theirs = layers.folder_of(target, me)
                            place = layers.place(me, theirs) if theirs else None
                            if mine is None or theirs == my_folder:
                                continue
                            if theirs == '' or place is None or place[0] > mine[0]:
                                found.append(f'{relative}:{number}: {me}/{my_folder} includes '
                                             f'the later folder {me}/{theirs or "."}: '
                                             f'{line.strip()}')
                            elif place[1] and mine[1]:
                                found.append(f'{relative}:{number}: {me}/{my_folder} includes '
                                             f'its sibling {me}/{theirs}: {line.strip()}')
    for library, stale in still_allowed.items():
        for name in sorted(stale):
            found.append(f'src/{name}: allowed to show {library} in src/layers.txt but no longer '
                         f'does (drop its "allow {library}" line)')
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

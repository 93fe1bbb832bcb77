#!/usr/bin/env python3
"""Checks that CMake tells the layering truthfully.

Every package under src/ declares its libraries with dorv_library(<target>
SOURCES ... DEPS ...). A file belongs to the library that lists it (a header to
the library that lists its .cpp twin, else to the first library of its folder).
Each quoted include of another library's file must be matched by that library
in the includer's DEPS, and the declared dependencies must not form a cycle.
Includes of files that are not in src/ but have a .in template there are
generated at configure time and are skipped.

Every test target under tests/ (dorv_test(<target> SOURCES ... DEPS ...), or an
executable and its target_link_libraries) must link each library whose header
it includes, directly or through a header of tests/ that it includes. Source
lists made by file(GLOB ...) in the same CMakeLists.txt are expanded.

Usage: check-includes.py <source root>; prints one line per fault, exits 1 on any.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CALL = re.compile(r"\b(dorv_library|dorv_test|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.DOTALL)
GLOB = re.compile(r"\bfile\s*\(\s*GLOB\s+(\w+)([^)]*)\)")
GLOB_OPTIONS = {"CONFIGURE_DEPENDS", "LIST_DIRECTORIES", "true", "false"}
LINK_SCOPES = {"PUBLIC", "PRIVATE", "INTERFACE"}


class Target:
    def __init__(self, name, home, sources, deps):
        self.name = name
        self.home = home  # folder relative to src/, used in messages and to own headers
        self.sources = sources  # paths relative to src/
        self.deps = deps


def split_keywords(args, keywords):
    groups = {key: [] for key in keywords}
    current = None
    for arg in args:
        if arg in keywords:
            current = arg
        elif current:
            groups[current].append(arg)
    return groups


def globbed(text, here):
    """The file names each file(GLOB <var> ...) of one CMakeLists.txt lists, relative to its folder."""
    found = {}
    for var, body in GLOB.findall(text):
        names = set()
        for pattern in body.split():
            if pattern in GLOB_OPTIONS:
                continue
            pattern = pattern.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
            names.update(p.relative_to(here).as_posix() for p in here.glob(pattern) if p.is_file())
        found[var] = sorted(names)
    return found


def read_targets(src):
    """Every library, test and executable declared under a tree (src/ or tests/), by name."""
    targets = {}
    links = {}
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(src)
        text = " ".join(line.split("#", 1)[0] for line in cmake.read_text().splitlines())
        lists = globbed(text, cmake.parent)
        for kind, body in CALL.findall(text):
            args = body.split()
            if not args:
                continue
            name, rest = args[0], args[1:]
            if kind == "target_link_libraries":
                links.setdefault(name, []).extend(a for a in rest if a not in LINK_SCOPES)
                continue
            if kind in ("dorv_library", "dorv_test"):
                groups = split_keywords(rest, {"SOURCES", "DEPS"})
                files, deps = groups["SOURCES"], groups["DEPS"]
            else:
                files, deps = rest, []
            files = [g for f in files for g in (lists.get(f[2:-1], []) if f.startswith("${") else [f])]
            sources = [(folder / f).as_posix() for f in files if "${" not in f]
            home = Path(sources[0]).parent.as_posix() if sources else folder.as_posix()
            targets[name] = Target(name, home, sources, deps)
    for name, deps in links.items():
        if name in targets:
            targets[name].deps.extend(deps)
    return targets


def owners(src, targets):
    """Maps each C++ file under src/ (relative path) to the target it belongs to."""
    owner = {}
    for target in targets.values():
        for source in target.sources:
            owner[source] = target
    first_in_folder = {}
    for target in targets.values():
        first_in_folder.setdefault(target.home, target)
    for header in sorted(src.rglob("*.h")):
        path = header.relative_to(src).as_posix()
        twin = owner.get(path[: -len(".h")] + ".cpp")
        home = first_in_folder.get(Path(path).parent.as_posix())
        if twin or home:
            owner[path] = twin or home
    return owner


def undeclared_edges(src, owner):
    faults = []
    unowned = []
    seen = set()
    for path, target in sorted(owner.items(), key=lambda item: item[0]):
        for included in INCLUDE.findall((src / path).read_text()):
            if not (src / included).exists():
                if not (src / (included + ".in")).exists():
                    unowned.append(f"src/{path}: includes {included}, which is no file under src/")
                continue
            other = owner.get(included)
            if other is None:
                unowned.append(f"src/{path}: includes {included}, which no library in CMake owns")
                continue
            if other is target or other.name in target.deps:
                continue
            edge = (target.name, other.name)
            if edge not in seen:
                seen.add(edge)
                faults.append(f"src/{target.home}: includes {other.home} but does not declare {other.name}")
    return faults + sorted(set(unowned))


def resolve(root, includer, included):
    """Where a quoted include of `includer` (a path under root) lands: its own
    folder first, then src/, then tests/, as the compiler searches; None when nowhere."""
    for base in (includer.parent, root / "src", root / "tests"):
        if (base / included).is_file():
            return (base / included).resolve()
    return None


def undeclared_test_edges(root, owner):
    """One line per test target that includes a library's header without linking it.
    Headers of tests/ are followed: what a shared test helper includes, its includers include."""
    src, tests = (root / "src").resolve(), (root / "tests").resolve()
    faults = []
    for target in sorted(read_targets(tests).values(), key=lambda t: t.name):
        missing = {}
        pending = [(tests / source).resolve() for source in target.sources]
        visited = set(pending)
        while pending:
            path = pending.pop()
            for included in INCLUDE.findall(path.read_text()):
                found = resolve(root, path, included)
                if found is None:
                    if not (src / (included + ".in")).exists():
                        faults.append(f"tests/{path.relative_to(tests).as_posix()}: includes {included}, which is no file")
                elif found.is_relative_to(tests):
                    if found not in visited:
                        visited.add(found)
                        pending.append(found)
                elif found.is_relative_to(src):
                    library = owner.get(found.relative_to(src).as_posix())
                    if library is None:
                        faults.append(f"tests/{target.home}: includes {included}, which no library in CMake owns")
                    elif library.name not in target.deps:
                        missing.setdefault(library.name, library.home)
        for name, home in sorted(missing.items()):
            faults.append(f"tests/{target.home}: {target.name} includes {home} but does not link {name}")
    return sorted(set(faults), key=faults.index)


def cycles(targets):
    """One line per dependency cycle among the project's own targets."""
    faults = []
    state = {}  # name -> "open" while on the walk's path, "done" once finished
    path = []

    def walk(name):
        state[name] = "open"
        path.append(name)
        for dep in targets[name].deps:
            if dep not in targets:
                continue
            if state.get(dep) == "open":
                loop = path[path.index(dep) :] + [dep]
                faults.append("dependency cycle: " + " -> ".join(loop))
            elif dep not in state:
                walk(dep)
        path.pop()
        state[name] = "done"

    for name in sorted(targets):
        if name not in state:
            walk(name)
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: check-includes.py <source root>", file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    src = root / "src"
    if not src.is_dir():
        print(f"no src/ folder under {sys.argv[1]}", file=sys.stderr)
        return 2
    targets = read_targets(src)
    owner = owners(src, targets)
    faults = undeclared_edges(src, owner) + cycles(targets)
    if (root / "tests").is_dir():
        faults += undeclared_test_edges(root, owner)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

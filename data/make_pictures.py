#!/usr/bin/python3
"""Draws the shipped pictures into the data folders.

Every module of the package `pictures` is a plug-in with a `draw(data_dir)` function that
writes its PNG files below data_dir. Drawing is deterministic: running this again gives the
same bytes.
"""
import importlib
import os
import pkgutil
import sys

sys.dont_write_bytecode = True  # keep the data folder free of caches


def main():
    data_dir = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, data_dir)
    import pictures

    for module_info in sorted(pkgutil.iter_modules(pictures.__path__), key=lambda m: m.name):
        module = importlib.import_module("pictures." + module_info.name)
        draw = getattr(module, "draw", None)
        if draw is None:
            continue
        for path in draw(data_dir) or []:
            print(os.path.relpath(path, data_dir))


if __name__ == "__main__":
    main()

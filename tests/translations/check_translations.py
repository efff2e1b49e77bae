#!/usr/bin/python3
"""Checks of the interface translations.

    check_translations.py --lupdate PATH --source-dir DIR tree
        lupdate over every source folder of the tree must not warn: a text
        it cannot extract (tr() without a class context, a class without
        Q_OBJECT) would stay English in every language.

    check_translations.py --lupdate PATH --source-dir DIR finished
        every .ts file in a translations/ folder must hold a finished
        translation of every text of its library's sources.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def source_folders(source_dir):
    """The top-level folders of the tree that hold sources, not build trees."""
    folders = []
    for name in sorted(os.listdir(source_dir)):
        path = os.path.join(source_dir, name)
        if name.startswith(".") or not os.path.isdir(path):
            continue
        if os.path.exists(os.path.join(path, "CMakeCache.txt")):
            continue
        folders.append(path)
    return folders


def run_lupdate(lupdate, sources, ts_file):
    """Runs lupdate and returns its warnings, one line each."""
    result = subprocess.run([lupdate, "-locations", "none", "-no-obsolete", *sources,
                             "-ts", ts_file], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"lupdate failed:\n{result.stdout}{result.stderr}")
    output = result.stdout + result.stderr
    return [line for line in output.splitlines()
            if re.match(r"^\S+:\d+: ", line)]


def check_tree(lupdate, source_dir):
    with tempfile.TemporaryDirectory() as scratch:
        warnings = run_lupdate(lupdate, source_folders(source_dir),
                               os.path.join(scratch, "tree.ts"))
    if not warnings:
        print("lupdate over the tree: no warning")
        return 0
    by_file = collections.defaultdict(list)
    for line in warnings:
        path, rest = line.split(":", 1)
        by_file[os.path.relpath(path, source_dir)].append(rest)
    print(f"lupdate over the tree warns {len(warnings)} times, in {len(by_file)} files:")
    for path in sorted(by_file):
        print(f"  {path}: {len(by_file[path])}, first at line {by_file[path][0].strip()}")
    return 1


def unfinished_messages(ts_file):
    """(context, source) of every message without a finished translation."""
    missing = []
    root = ElementTree.parse(ts_file).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            forms = [] if translation is None else list(translation.iter("numerusform"))
            texts = [form.text for form in forms] if forms else \
                [None if translation is None else translation.text]
            finished = translation is not None and translation.get("type") not in (
                "unfinished", "vanished", "obsolete")
            if not finished or not all(texts):
                missing.append((name, source))
    return missing


def check_finished(lupdate, source_dir):
    failures = 0
    ts_files = []
    for folder in source_folders(source_dir):
        for root, dirs, files in os.walk(folder):
            if os.path.basename(root) == "translations":
                ts_files += [os.path.join(root, name) for name in files if name.endswith(".ts")]
    if not ts_files:
        print("no .ts file found")
        return 1
    for ts_file in sorted(ts_files):
        library = os.path.dirname(os.path.dirname(ts_file))
        with tempfile.TemporaryDirectory() as scratch:
            # The file as it would be after taking the texts of today's sources.
            current = os.path.join(scratch, os.path.basename(ts_file))
            shutil.copyfile(ts_file, current)
            run_lupdate(lupdate, [library], current)
            missing = unfinished_messages(current)
        name = os.path.relpath(ts_file, source_dir)
        if missing:
            failures += 1
            print(f"{name}: {len(missing)} texts without a finished translation "
                  "(run the update_translations target, then translate them):")
            for context, source in missing:
                print(f"  {context}: {source!r}")
        else:
            print(f"{name}: every text translated")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("check", choices=["tree", "finished"])
    args = parser.parse_args()
    source_dir = os.path.abspath(args.source_dir)
    if args.check == "tree":
        return check_tree(args.lupdate, source_dir)
    return check_finished(args.lupdate, source_dir)


if __name__ == "__main__":
    sys.exit(main())

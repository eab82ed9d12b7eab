#!/bin/sh
# Fails when a source file includes a header of a folder that stands above its own in the one direction
# the folders build on each other (src/language <- src/controls <- src/editor <- src/ui_language <-
# src/app; src/tools sits on src/language alone), or when two files include each other.
set -eu
cd "$(dirname "$0")/.."
python3 - <<'PYTHON'
import os, re, sys

# Each folder with the folders it may include from (besides its own).
allowed = {
    "language": set(),
    "tools": {"language"},
    "controls": {"language"},
    "editor": {"language", "controls"},
    "ui_language": {"language", "controls", "editor"},
    "app": {"language", "controls", "editor", "ui_language"},
}
folder_of = {}
includes = {}
for folder in allowed:
    for name in os.listdir(os.path.join("src", folder)):
        if name.endswith((".h", ".cpp")):
            folder_of[name] = folder
for name, folder in folder_of.items():
    with open(os.path.join("src", folder, name), encoding="utf-8") as source:
        includes[name] = re.findall(r'^\s*#\s*include\s+"([^"]+)"', source.read(), re.M)

faults = []
for name, folder in sorted(folder_of.items()):
    for header in includes[name]:
        other = folder_of.get(os.path.basename(header))
        if other is None or other == folder:
            continue
        if other not in allowed[folder]:
            faults.append(f"src/{folder}/{name} includes {header} of src/{other}, which builds on src/{folder}")
    for header in includes[name]:
        base = os.path.basename(header)
        if base != name and name in includes.get(base, []) and name < base:
            faults.append(f"src/{folder}/{name} and {base} include each other")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PYTHON

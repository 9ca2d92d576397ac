#!/usr/bin/env python3
"""Every text of the code has its translation in each catalogue.

The catalogue is brought up to date with the code the way the update target
does it (lupdate on the game's sources), but into a copy in a scratch folder,
so that a text added to the code and not yet in the catalogue shows up as
new, and one removed from the code as vanished. Then each message of the copy
must have a translation that is finished: not empty, not "unfinished", not
"vanished" or "obsolete". The catalogues in the source tree are not touched.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def problems_of(catalogue: pathlib.Path):
    for context in ElementTree.parse(catalogue).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind:
                yield f"{name}: {source!r} is {kind}"
            elif message.get("numerus") == "yes":
                if not all((form.text or "").strip() for form in translation.iter("numerusform")):
                    yield f"{name}: {source!r} lacks a plural form"
            elif not (translation.text or "").strip():
                yield f"{name}: {source!r} has an empty translation"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--project-generator", required=True, help="Qt's GenerateLUpdateProject.cmake")
    parser.add_argument("--project", required=True, help="the game's .lupdate/<target>_project.cmake")
    parser.add_argument("catalogues", nargs="+")
    args = parser.parse_args()

    failures = []
    with tempfile.TemporaryDirectory(prefix="zalponos-catalogue-") as scratch:
        scratch = pathlib.Path(scratch)
        project = scratch / "project.json"
        subprocess.run([args.cmake, f"-DIN_FILE={args.project}", f"-DOUT_FILE={project}",
                        "-P", args.project_generator], check=True)
        for original in map(pathlib.Path, args.catalogues):
            copy = scratch / original.name
            shutil.copyfile(original, copy)
            subprocess.run([args.lupdate, "-silent", "-locations", "none", "-project", str(project),
                            "-ts", str(copy)], check=True)
            found = list(problems_of(copy))
            if not list(ElementTree.parse(copy).getroot().iter("message")):
                found.append("no message at all: lupdate found no text in the code")
            failures += [f"{original.name}: {problem}" for problem in found]
            if not found:
                print(f"{original.name}: every text translated")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} text(s) to translate; then run the update_translations target "
              "and translate what it marks unfinished", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

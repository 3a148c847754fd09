#!/usr/bin/python3
"""Runs every example of a manual page's EXAMPLES section and compares what the commands
print (standard output and standard error, interleaved as a terminal shows them) with what the page shows.

usage: manual_examples_test.py PAGE.1 BIN_DIR
"""
import os
import re
import subprocess
import sys


def rendered_examples(page):
    text = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", page], check=True,
                          capture_output=True, text=True).stdout
    lines = text.splitlines()
    start = lines.index("EXAMPLES") + 1
    end = next(i for i in range(start, len(lines)) if re.match(r"^[A-Z]", lines[i]))
    body = lines[start:end]
    while body and not body[-1].strip():
        body.pop()
    # The section's indent, however deep the formatter sets it (7 columns, 5 in groff 1.24):
    # that of its first line, a command.
    first = next((line for line in body if line.strip()), "")
    indent = first[: len(first) - len(first.lstrip(" "))]
    examples = []
    for line in body:
        line = line[len(indent):] if line.startswith(indent) else line
        if line.startswith("$ "):
            examples.append((line[2:], []))
        elif examples:
            examples[-1][1].append(line)
        elif line.strip():
            raise SystemExit(f"text before the first command: {line!r}")
    return examples


def main():
    page, bin_dir = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="C", PATH=bin_dir + os.pathsep + os.environ["PATH"])
    examples = rendered_examples(page)
    if not examples:
        raise SystemExit(f"{page} shows no examples")
    failures = 0
    for command, expected in examples:
        result = subprocess.run(["bash", "-c", command], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=30)
        shown = result.stdout.splitlines()
        if shown != expected:
            failures += 1
            print(f"FAIL: {command}\n  page shows: {expected}\n  program prints: {shown}")
        else:
            print(f"ok: {command}")
    print(f"{len(examples)} examples, {failures} not as shown")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

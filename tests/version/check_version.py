#!/usr/bin/env python3
"""Checks that built files carry the version CMake's project() gives.

Usage: check_version.py VERSION KIND FILE [KIND FILE ...]
KIND: exe (a Windows program's version resource), page (the web page),
cli (lctune-cli's --version), man (a manual page), metainfo (AppStream's
newest release).
"""

import re
import struct
import subprocess
import sys

# VS_FIXEDFILEINFO starts with this signature, then its own struct version.
FIXED_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def numbers(version):
    parts = [int(p) for p in version.split(".")]
    return (parts + [0, 0, 0, 0])[:4]


def utf16_value(data, key):
    """The value after KEY in a StringFileInfo table, or None."""
    found = data.find((key + "\0").encode("utf-16-le"))
    if found < 0:
        return None
    at = found + len(key + "\0") * 2
    at += -at % 4  # the value starts on a 32-bit boundary
    end = at
    while end + 1 < len(data) and data[end : end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def check_exe(path, version):
    data = open(path, "rb").read()
    problems = []
    at = data.find(FIXED_SIGNATURE)
    if at < 0:
        return ["no VS_FIXEDFILEINFO"]
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
    want = numbers(version)
    for name, ms, ls in (
        ("FILEVERSION", file_ms, file_ls),
        ("PRODUCTVERSION", product_ms, product_ls),
    ):
        got = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if got != want:
            problems.append(f"{name} {got}, want {want}")
    for key in ("FileVersion", "ProductVersion"):
        got = utf16_value(data, key)
        if got != version:
            problems.append(f"{key} {got!r}, want {version!r}")
    return problems


def check_page(path, version):
    page = open(path, encoding="utf-8").read()
    got = re.findall(r'<meta name="version" content="([^"]*)">', page)
    return [] if got == [version] else [f"<meta name=version> {got}, want [{version!r}]"]


def check_cli(path, version):
    out = subprocess.run([path, "--version"], capture_output=True, text=True, check=True).stdout
    want = f"lctune-cli {version}\n"
    return [] if out == want else [f"--version printed {out!r}, want {want!r}"]


def check_man(path, version):
    head = open(path, encoding="utf-8").readline()
    got = re.findall(r'"lctune ([^"]*)"', head)
    return [] if got == [version] else [f".TH names {got}, want [{version!r}]"]


def check_metainfo(path, version):
    text = open(path, encoding="utf-8").read()
    got = re.findall(r'<release version="([^"]*)"', text)[:1]
    return [] if got == [version] else [f"newest release {got}, want [{version!r}]"]


CHECKS = {
    "exe": check_exe,
    "page": check_page,
    "cli": check_cli,
    "man": check_man,
    "metainfo": check_metainfo,
}


def main(argv):
    if len(argv) < 3 or len(argv) % 2 == 0 or any(k not in CHECKS for k in argv[1::2]):
        sys.exit(__doc__)
    version = argv[0]
    failed = False
    for kind, path in zip(argv[1::2], argv[2::2]):
        problems = CHECKS[kind](path, version)
        for problem in problems:
            print(f"{path}: {problem}")
        if not problems:
            print(f"{path}: {version}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

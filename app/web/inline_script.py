#!/usr/bin/python3
"""Puts a script inline into a page, at the line "<!-- early script -->", and
its SHA-256 into the page's Content-Security-Policy in place of
'early-script-hash', so that the policy allows that script and no other.

Usage: inline_script.py PAGE SCRIPT OUT
"""
import base64
import hashlib
import sys


def main(page_path, script_path, out_path):
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    if "</" in script:
        sys.exit(script_path + ': a script inline in a page may not hold "</"')
    for marker in ("<!-- early script -->", "'early-script-hash'"):
        if page.count(marker) != 1:
            sys.exit(page_path + ": wants exactly one " + marker)
    digest = base64.b64encode(hashlib.sha256(script.encode("utf-8")).digest()).decode("ascii")
    page = page.replace("<!-- early script -->", "<script>" + script + "</script>")
    page = page.replace("'early-script-hash'", "'sha256-" + digest + "'")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

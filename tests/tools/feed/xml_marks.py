#!/usr/bin/env python3
"""Parses an XML (or XHTML) file and prints, as JSON, every element that carries data- attributes:
its tag without namespace, its attributes and its text. Exits 1 with the parser's message when the
file is not well formed."""
import json
import sys
import xml.etree.ElementTree as ET


def main():
    try:
        root = ET.parse(sys.argv[1]).getroot()
    except ET.ParseError as e:
        print(f"not well formed: {e}", file=sys.stderr)
        return 1
    marks = []
    tags = []
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        tags.append(tag)
        if any(k.startswith("data-") for k in el.attrib):
            marks.append({"tag": tag, "attrs": el.attrib, "text": "".join(el.itertext())})
    json.dump({"tags": sorted(set(tags)), "marks": marks}, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())

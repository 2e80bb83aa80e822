#!/usr/bin/env python3
"""Posts made-up ratings of a published feed to a running `obb-feed serve`, for the report's
screenshot: sample-ratings.py FEED_DIR PORT. Each puzzle gets 3 to 40 devices; a device rates near
the puzzle's published stars, moved by a per-puzzle offset (the puzzle plays harder or easier than
the model says) and its own noise. Seeded, so the same feed gets the same ratings."""
import json
import random
import sys
import urllib.request


def main():
    feed, port = sys.argv[1], int(sys.argv[2])
    rng = random.Random(3)
    with open(f"{feed}/manifest.json") as f:
        manifest = json.load(f)
    posted = 0
    for i, entry in enumerate(manifest["levels"]):
        with open(f"{feed}/levels/{entry['id']}.json") as f:
            stars = json.load(f).get("difficulty", 2.5)
        offset = rng.gauss(0, 0.6)
        for device in range(rng.randint(3, 40)):
            rating = round(1.3 + (stars + offset) * 0.72 + rng.gauss(0, 0.7))
            body = {"device": f"{device:016x}", "level": entry["id"],
                    "rating": max(1, min(5, rating)), "ts": 1_800_000_000 + i,
                    "platform": "web", "app": "sample"}
            request = urllib.request.Request(
                f"http://127.0.0.1:{port}/rate", data=json.dumps(body).encode(),
                headers={"Content-Type": "application/json"})
            with urllib.request.urlopen(request, timeout=10) as response:
                if response.status != 200:
                    print(f"sample-ratings: POST /rate answered {response.status}", file=sys.stderr)
                    return 1
            posted += 1
    print(f"sample-ratings: posted {posted} ratings")
    return 0


if __name__ == "__main__":
    sys.exit(main())

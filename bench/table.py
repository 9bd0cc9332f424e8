#!/usr/bin/env python3
"""Prints the benchmark results as one table: benchmark, our time, the reference time measured
in the same run, their ratio, the aim set for it, whether it is met, and where measured the
floor of the row's loop in the same unit as the ratio (what finding the text's structure and
writing the result once cost), so that a row shows how far it stands from its own floor."""
import json
import sys


def rows_from_json(path):
    with open(path) as f:
        data = json.load(f)
    for b in data.get("benchmarks", []):
        if "ratio" not in b:
            continue
        name = b["name"] + (" (MB)" if b.get("in_MB") else "")
        yield (name, b["ours_ms"], b["ref_ms"], b["ratio"], b.get("aim", 0), b.get("floor_x"))
        # Further rows of the same benchmark: counters <Row>_ours_ms, <Row>_ref_ms, <Row>_aim.
        for key in sorted(k for k in b if k.endswith("_ours_ms")):
            row = key[: -len("_ours_ms")]
            ours, ref = b[key], b[row + "_ref_ms"]
            yield (b["name"].split("/")[0] + " " + row, ours, ref, ours / ref, b.get(row + "_aim", 0),
                   None)
        if "peak_x" in b:  # the text's memory during the command, in sizes of the text
            yield (b["name"].split("/")[0] + " peak (x text)", b["peak_x"], 1.0, b["peak_x"],
                   b.get("peak_aim", 0), None)


def main():
    rows = []
    for arg in sys.argv[1:]:
        if arg.endswith(".json"):
            rows.extend(rows_from_json(arg))
        else:  # start-up lines: name ours_ms ref_ms ours_peak_kB ref_peak_kB
            for line in open(arg).read().splitlines():
                name, ours, ref, op, rp = line.split()
                ours, ref = float(ours), float(ref)
                # Against the minimal text window the aims hold; the rest is for comparison.
                floor = name == "StartUpToFirstFrame"
                rows.append((name, ours, ref, ours / ref, 1.15 if floor else 0, None))
                if floor:
                    rows.append(("StartUpPeakMemory (MB)", int(op) / 1024, int(rp) / 1024,
                                 int(op) / int(rp), 1.2, None))
    width = max(len(r[0]) for r in rows)
    print(f"{'benchmark':<{width}}  {'ours ms':>10}  {'ref ms':>10}  {'ratio':>7}  {'aim':>5}  met"
          f"  {'floor':>6}")
    for name, ours, ref, ratio, aim, floor in rows:
        met = "-" if not aim else ("yes" if ratio <= aim else "NO")
        aim_text = f"{aim:g}x" if aim else "-"
        floor_text = f"{floor:.2f}x" if floor else "-"
        print(f"{name:<{width}}  {ours:10.2f}  {ref:10.2f}  {ratio:7.2f}  {aim_text:>5}  {met:>3}"
              f"  {floor_text:>6}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# What fits a socket, over the whole shipped catalog: no answer of `zelvo fits` may be of
# another category than the type asked for, and every direct equivalent a record names (that has
# a record of its own) must be offered by the socket of its record. Prints the counts, lists
# each offence with -v, and exits 1 when there is one.
# Usage: fits_audit.py ZELVO [-v]
import json, re, subprocess, sys
zelvo = sys.argv[1]
recs = json.loads(subprocess.run([zelvo, "--lang", "en", "export"], capture_output=True, text=True).stdout)
cat = {}
for r in recs: cat.setdefault(r["name"], r["category"])
def equivalents(desc):
    for i, line in enumerate(desc):
        m = re.match(r"(Equivalents?|Vergleichstypen?):\s*(.*)", line)
        if not m: continue
        text = m.group(2)
        j = i
        while text.rstrip().endswith(",") and j + 1 < len(desc):
            j += 1; text += " " + desc[j]
        text = re.split(r";|\.(\s|$)", text)[0]
        text = re.sub(r"\([^)]*\)?", "", text)
        return [w.split()[0] for w in text.split(",") if w.split()]
    return []
fits = {}
for name in cat:
    out = subprocess.run([zelvo, "--lang", "en", "fits", name], capture_output=True, text=True).stdout
    fits[name] = [l.split("\t")[0] for l in out.splitlines() if l]
answers = sum(len(v) for v in fits.values())
cross = [(n, f) for n, v in fits.items() for f in v if cat.get(f) != cat[n]]
named = missing = 0
missed = []
seen = set()
for r in recs:
    for e in equivalents(r["description"]):
        if e not in cat or e == r["name"] or (r["name"], e) in seen: continue
        seen.add((r["name"], e)); named += 1
        if e not in fits[r["name"]]: missing += 1; missed.append((r["name"], e))
print(f"answers: {answers}")
print(f"answers crossing categories: {len(cross)}")
print(f"named direct equivalents with a record: {named}, not offered: {missing}")
if "-v" in sys.argv or cross or missing:
    for n, f in cross: print(f"  cross: {n} -> {f} ({cat[n]} / {cat.get(f)})")
    for n, e in missed: print(f"  not offered: {n} names {e}")
sys.exit(1 if cross or missing else 0)

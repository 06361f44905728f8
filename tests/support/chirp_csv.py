#!/usr/bin/python3
"""CHIRP's own generic CSV driver (Debian package chirp) for the tests.

  chirp_csv.py save FILE.csv   memories from standard input, one JSON object a line
                               (number, freq, duplex, offset, tmode, rtone, ctone,
                               cross_mode, name, tuning_step, mode; CHIRP's defaults for
                               what is left out), saved as CHIRP saves a file
  chirp_csv.py load FILE.csv   the file read as CHIRP reads it: one JSON object a line for
                               each memory that is not empty, with the same keys
"""
import builtins
import json
import sys

from chirp import chirp_common
from chirp.drivers import generic_csv

KEYS = ("number", "freq", "duplex", "offset", "tmode", "rtone", "ctone", "cross_mode",
        "name", "tuning_step", "mode")


def _open(path, mode="r", *args, **kwargs):
    # The packaged driver opens files in mode "rU", which Python 3.11 refuses.
    return builtins.open(path, mode.replace("U", ""), *args, **kwargs)


generic_csv.open = _open


def save(path):
    radio = generic_csv.CSVRadio(None)
    radio.erase_memory(0)  # the memory a new CHIRP file starts with
    for line in sys.stdin:
        if not line.strip():
            continue
        fields = json.loads(line)
        mem = chirp_common.Memory()
        for key, value in fields.items():
            setattr(mem, key, value)
        radio.set_memory(mem)
    radio.save(path)


def load(path):
    radio = generic_csv.CSVRadio(path)
    if radio.errors:
        sys.exit("CHIRP could not read %s: %s" % (path, "; ".join(radio.errors)))
    for mem in radio.get_memories():
        if not mem.empty:
            print(json.dumps({key: getattr(mem, key) for key in KEYS}))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("save", "load"):
        sys.exit(__doc__)
    (save if sys.argv[1] == "save" else load)(sys.argv[2])

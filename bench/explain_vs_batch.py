#!/usr/bin/env python3
"""What `explain` costs against a batch conversion of the same decks, as whole processes.

    python3 bench/explain_vs_batch.py [--qalt2morv build-bench/cli/qalt2morv] [--count 20]
                                      [--repeat 300] [--lines 499] [--seed 7]

Generates COUNT decks of LINES lines with the project's deck generator (decks the converter
rejects are skipped), then measures the user CPU time of `qalt2morv explain DECK --format
json` once per deck, and of one `qalt2morv convert DIR --out-dir OUT -j 1 -q` over a folder
holding every deck REPEAT times. Prints the explanations' user CPU over the batch's user CPU
per conversion of each deck: how many batch conversions of the same decks an explanation
costs.
"""

from __future__ import annotations

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_decks import decks_of  # noqa: E402


def children_user_cpu() -> float:
    return resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime


def user_cpu_of(command: list[str]) -> float:
    before = children_user_cpu()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return children_user_cpu() - before


def convertible_decks(tool: str, work: str, lines: int, seed: int, count: int) -> list[str]:
    paths = []
    for data in decks_of(lines, seed):
        path = os.path.join(work, 'deck_%d.deck' % len(paths))
        with open(path, 'wb') as f:
            f.write(data)
        probe = subprocess.run([tool, 'check', path], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        if probe.returncode == 0:
            paths.append(path)
        else:
            os.remove(path)
        if len(paths) == count:
            return paths
    return paths


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--qalt2morv', default=os.path.join(ROOT, 'build-bench', 'cli', 'qalt2morv'))
    ap.add_argument('--count', type=int, default=20)
    ap.add_argument('--repeat', type=int, default=300)
    ap.add_argument('--lines', type=int, default=499)
    ap.add_argument('--seed', type=int, default=7)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        decks_dir = os.path.join(work, 'decks')
        batch_dir = os.path.join(work, 'batch')
        out_dir = os.path.join(work, 'out')
        for d in (decks_dir, batch_dir, out_dir):
            os.mkdir(d)
        decks = convertible_decks(args.qalt2morv, decks_dir, args.lines, args.seed, args.count)
        for i, path in enumerate(decks):
            for r in range(args.repeat):
                shutil.copyfile(path, os.path.join(batch_dir, 'd%d_%d.deck' % (i, r)))
        batch = user_cpu_of([args.qalt2morv, 'convert', batch_dir, '--out-dir', out_dir,
                             '-j', '1', '-q'])
        explain = sum(user_cpu_of([args.qalt2morv, 'explain', d, '--format', 'json'])
                      for d in decks)
    per_batch_pass = batch / args.repeat
    print('%d decks of %d lines: explain %.3f s user CPU, batch of %d conversions %.3f s; '
          'explain / one conversion of each deck in the batch: %.0f'
          % (len(decks), args.lines, explain, len(decks) * args.repeat, batch,
             explain / per_batch_pass))
    return 0


if __name__ == '__main__':
    sys.exit(main())

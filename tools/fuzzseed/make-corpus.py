#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/) from the
game's own levels and solutions and from records laid out by hand.

Run from the repository's top folder: tools/fuzzseed/make-corpus.py
"""
import os
import struct

TILES = {'.': 0, '#': 1, '=': 2, 'H': 3, '-': 4, 'T': 5, 'h': 6, '$': 7, 'G': 8, 'P': 9}
DEFAULT_KEYS = [(0, 37), (0, 39), (0, 38), (0, 40), (0, 90), (0, 88), (4, 65), (0, 107),
                (0, 109), (0, 27), (4, 82), (4, 83), (4, 77), (0, 13), (4, 54), (4, 50)]
OUT = os.path.join('tests', 'fuzz', 'corpus')


def grid_of(path):
    rows = open(path).read().split('\n')[:16]
    rows += [''] * (16 - len(rows))
    return bytes(TILES[ch] for row in rows for ch in row.ljust(28, '.'))


def level_record(grid, solve_count=0):
    return struct.pack('<i', solve_count) + bytes(16) + grid


def short_string(text):
    data = text.encode('cp1252')[:20]
    return bytes([len(data)]) + data + bytes(20 - len(data))


def options(music, sound, speed, full, keys):
    out = bytes([music, sound, 0, 0]) + struct.pack('<i', speed) + bytes([full, 0])
    for shift, code in keys:
        out += bytes([shift, 0]) + struct.pack('<H', code)
    return out + bytes(2)


def saved_game(name, set_name, score, offset, level, lives):
    return short_string(name) + short_string(set_name) + bytes(2) + struct.pack('<iiii', score, offset, level, lives)


def high_score(name, score, level, date):
    return short_string(name) + bytes(3) + struct.pack('<iid', score, level, date)


def put(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def main():
    v1 = grid_of('levels/Vaskel/001.txt')
    v2 = grid_of('levels/Vaskel/002.txt')
    d1 = grid_of('levels/Dunmere/001.txt')
    put('mapset', 'empty', b'')
    put('mapset', 'one-level', level_record(v1))
    put('mapset', 'three-levels-and-a-tail', level_record(v1, 1) + level_record(v2, 2) + level_record(d1, 7) + bytes(100))

    put('options', 'defaults', options(0, 1, 3, 0, DEFAULT_KEYS))
    put('options', 'played', options(1, 0, 5, 1, [(0, 65)] + DEFAULT_KEYS[1:]) + b'tail')
    put('options', 'short', options(0, 1, 3, 0, DEFAULT_KEYS)[:75])
    put('options', 'every-key-zero', options(0, 1, 9, 0, [(0, 0)] * 16))

    put('savedgames', 'two', saved_game('Alpha', 'Vaskel', 750, 0, 7, 3) + saved_game('delta', 'Dunmere', 0, 10, 12, 1))
    put('savedgames', 'damaged', saved_game('far', 'Vaskel', -5, 0, 2147483647, 0) + bytes(10))

    table = high_score('Bo\u017eena', 4500, 6, 46000.5) + high_score('Unknown', 1500, 2, 45000.25)
    table += bytes(400 - len(table))
    put('highscores', 'two-places', table)
    put('highscores', 'short', table[:399])

    put('leveltext', 'vaskel-001', open('levels/Vaskel/001.txt', 'rb').read())
    put('leveltext', 'dunmere-001', open('levels/Dunmere/001.txt', 'rb').read())
    put('script', 'vaskel-001', open('levels/Vaskel/001.solution', 'rb').read())
    put('script', 'comments', b'# a script\n\n1 cmdMoveLeft\r\n  5\tcmdDigRight\n')

    # A level and commands: low nibble the command, high nibble the wait.
    put('play', 'vaskel-001-run-and-dig', v1 + bytes([0x31, 0x30, 0x35, 0x21, 0x74, 0x33, 0x22, 0x36, 0xF0, 0x0B, 0x0B]))
    put('play', 'dunmere-001-wander', d1 + bytes(range(0, 256, 7)))


if __name__ == '__main__':
    main()

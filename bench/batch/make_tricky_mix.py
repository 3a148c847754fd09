#!/usr/bin/env python3
"""Texts that trouble a number parser, one per line, for comparing two builds of the batch tool
byte for byte: short values, long digit runs, runs too long for any format, exponents up to and
beyond the ranges, values at the edges of the double and extended ranges, zeros and leading
zeros, fragments, stray bytes (NULs included), spaces, and values that round at the 15th digit.
The same arguments give the same texts.

    make_tricky_mix.py LINES [SEED [SEPARATOR]]
"""
import random
import sys

r = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
sep = sys.argv[3] if len(sys.argv) > 3 else '.'
other = ',' if sep == '.' else '.'
def digits(n): return ''.join(r.choice('0123456789') for _ in range(n))
def sign(): return r.choice(['', '', '-', '+'])
def expo(lim): return r.choice('eE') + r.choice(['', '+', '-']) + '0' * (r.randrange(4) if r.random() < 0.2 else 0) + str(r.randrange(lim))
edges = [308, -308, 307, -307, 309, -324, -323, -320, -310, 4931, 4932, -4931, -4950, -4951, 4933, 291, -291, 19, 20, -19, 15, 16, -4, -5]
out = []
n = int(sys.argv[1])
for _ in range(n):
    k = r.randrange(12)
    if k < 3:
        t = sign() + str(r.randrange(400)) + ((sep + digits(1 + r.randrange(3))) if r.random() < .7 else '')
    elif k == 3:
        t = sign() + digits(r.randrange(30)) + sep + digits(r.randrange(70))
    elif k == 4:
        t = sign() + digits(4900 + r.randrange(100) if r.random() < .02 else 18 + r.randrange(30))
    elif k == 5:
        t = sign() + digits(1 + r.randrange(25)) + sep + digits(r.randrange(25)) + expo(5100)
    elif k == 6:
        e = r.choice(edges) + r.randrange(5) - 2
        t = sign() + digits(1) + sep + digits(r.randrange(25)) + 'E' + str(e)
    elif k == 7:
        t = sign() + '0' * r.randrange(30) + digits(r.randrange(5)) + sep + '0' * r.randrange(40) + digits(r.randrange(5)) + (expo(400) if r.random() < .5 else '')
    elif k == 8:
        t = r.choice(['', sep, other, '-', '+', '-' + sep, 'e', 'E5', '1e', '1E+', '1E-', ' ', '  7  ', '- 4', '--5', '0x10', 'nan', 'inf', 'INF', '1e5e5', '1' + other + '5', '\x00', '1\x00', '\x001'])
    elif k == 9:
        t = sign() + digits(1 + r.randrange(18)) + sep + digits(r.randrange(18))
        p = r.randrange(len(t) + 1)
        t = t[:p] + r.choice(['\x00', ' ', '\t', '\r', '+', '-', 'e', sep, other, 'x', '\u00e9', '\xff']) + t[p:]
    elif k == 10:
        t = ' ' * r.randrange(4) + sign() + digits(1 + r.randrange(18)) + sep + digits(r.randrange(18)) + ' ' * r.randrange(4)
    else:
        # values that round at the 15th digit and near powers of ten
        t = sign() + r.choice(['9' * r.randrange(14, 20), '1' + '0' * r.randrange(10, 20) + '1', '0' + sep + '0' * r.randrange(3, 6) + digits(20), digits(1) + sep + '9' * r.randrange(13, 18) + digits(2)]) + (r.choice(['', 'E' + str(r.randrange(-330, 330))]))
    out.append(t)
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8', 'surrogateescape'))

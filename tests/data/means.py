# Writes means.csv: data sets as a class has them (two or three decimals,
# 4 to 255 values), and sets of 15 to 17 significant digits whose exact mean
# lies so near the midpoint of two doubles that its digits beyond the 20th
# decide which it is; each with the mean of the values as written rounded
# once, exactly, by Python's fractions, for tst_stats:
#     python3 tests/data/means.py > tests/data/means.csv
import random
from decimal import ROUND_DOWN, Decimal, getcontext
from fractions import Fraction

random.seed(4)
print("values,mean")
sets = [[1, 2, 3, 4, 5, 6, 20, 40], [20.09, 20.0925, 20.09, 20.09, 20.09, 20.09, 20.09, 20.0925], [0.1] * 10]
for _ in range(120):
    scale = random.choice([100, 1000])
    n = random.choice([random.randint(4, 40), 255])
    sets.append([random.randint(-200000, 200000) / scale for _ in range(n)])


def decided_late(values):
    """Whether the exact mean cut after 20 significant digits rounds to
    another double than the mean itself."""
    mean = sum(Fraction(repr(v)) for v in values) / len(values)
    digits = Decimal(mean.numerator) / Decimal(mean.denominator)
    cut = digits.quantize(Decimal(1).scaleb(digits.adjusted() - 19), rounding=ROUND_DOWN)
    return float(Fraction(cut)) != float(mean)


getcontext().prec = 60
random.seed(45)
late = []
while len(late) < 12:
    n = random.choice([2, 3, 4, 7, 10])
    base = random.uniform(1, 10) * 10 ** random.randint(-20, 20)
    values = [float("%.*g" % (random.randint(15, 17), base * (1 + random.uniform(-1e-9, 1e-9)))) for _ in range(n)]
    if decided_late(values):
        late.append(values)
# Where a digit lost at the cut of the mean showed 123456789; and a mean
# 3e-301 above the midpoint 4503599627370496.5 of two doubles, which only
# the rest beyond the cut of the quotient tells from it (ties to even
# would give the lower).
sets += late + [[123456789] * 9 + [123456789.0000001], [2251799813685249.5, 11258999068426240.0, 1e-300]]
for values in sets:
    mean = sum(Fraction(repr(v)) for v in values) / len(values)
    print("%s,%r" % (" ".join(repr(v) for v in values), float(mean)))

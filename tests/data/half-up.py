# Writes half-up.csv: numbers as the program reads them (the shortest text
# of a double) and the same rounded to two decimals half up, away from zero,
# as schools teach, by Python's decimal module, for tst_framework:
#     python3 tests/data/half-up.py > tests/data/half-up.csv
import random
from decimal import ROUND_HALF_UP, Decimal

random.seed(21)
values = [57.625, 10.125, 42.775, 0.125, 2.675, 1.005, 9.995, 99.995, 0.005, 0.0, -0.001,
          -2.345, -0.005, -99.995, 1e-7, 123456789.125, 1e15 + 0.5, 2.5e20, 0.0449999, 0.045]
for _ in range(500):  # exact halves in binary: multiples of 1/8
    values.append(random.randint(-80000, 80000) / 8)
for _ in range(500):  # halves in decimal only: thousandths ending in 5
    values.append(random.randint(-100000, 100000) / 1000 + random.choice([0, 0.005]))
for _ in range(500):  # means of data with two decimals
    n = random.randint(4, 40)
    values.append(sum(random.randint(-20000, 20000) / 100 for _ in range(n)) / n)
for _ in range(300):  # large and small magnitudes
    values.append(random.uniform(-1, 1) * 10 ** random.randint(-6, 12))
print("value,rounded")
for v in values:
    print("%r,%s" % (v, Decimal(repr(v)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)))

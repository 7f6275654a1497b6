# Writes means.csv: data sets as a class has them (two or three decimals,
# 4 to 255 values) and the mean of their doubles rounded once, exactly, by
# Python's fractions, for tst_stats:
#     python3 tests/data/means.py > tests/data/means.csv
import random
from fractions import Fraction

random.seed(4)
print("values,mean")
sets = [[1, 2, 3, 4, 5, 6, 20, 40], [20.09, 20.0925, 20.09, 20.09, 20.09, 20.09, 20.09, 20.0925], [0.1] * 10]
for _ in range(120):
    scale = random.choice([100, 1000])
    n = random.choice([random.randint(4, 40), 255])
    sets.append([random.randint(-200000, 200000) / scale for _ in range(n)])
for values in sets:
    mean = sum(Fraction(v) for v in values) / len(values)
    print("%s,%r" % (" ".join(repr(v) for v in values), float(mean)))

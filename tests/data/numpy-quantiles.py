# Known quartiles of the sample x_i = i^2 / 10, i = 1..n, for n = 4..41, as
# NumPy (1.24) computes them with method="averaged_inverted_cdf".
# python3 numpy-quantiles.py > numpy-quantiles.csv
import numpy as np

print("n,averaged_inverted_cdf_q1,averaged_inverted_cdf_q3")
for n in range(4, 42):
    x = np.arange(1, n + 1) ** 2 / 10
    q1, q3 = np.quantile(x, [0.25, 0.75], method="averaged_inverted_cdf")
    print(f"{n},{q1:.17g},{q3:.17g}")

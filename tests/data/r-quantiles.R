# Known quartiles of the sample x_i = i^2 / 10, i = 1..n, for n = 4..41, as R
# computes them: quantile() types 7 and 2, and Tukey's hinges (fivenum).
# Rscript r-quantiles.R > r-quantiles.csv
cat("n,type7_q1,type7_q3,type2_q1,type2_q3,hinge_lower,hinge_upper\n")
for (n in 4:41) {
  x <- (1:n)^2 / 10
  t7 <- quantile(x, c(0.25, 0.75), type = 7, names = FALSE)
  t2 <- quantile(x, c(0.25, 0.75), type = 2, names = FALSE)
  f <- fivenum(x)
  cat(sprintf("%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", n, t7[1], t7[2], t2[1], t2[2], f[2], f[4]))
}

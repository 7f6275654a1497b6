#!/usr/bin/env bash
# quartaplot-cli render of the built-in data set beside R drawing the same
# four samples as a box plot into a 704 x 614 BMP and PNG, in one run: time
# and peak memory. Needs hyperfine and r-base-core (apt-get install
# hyperfine r-base-core).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/dev/quartaplot-cli
data=resources/builtin-samples.txt
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for type in bmp png; do
    cat >"$out/boxplot-$type.R" <<R
x <- read.csv("$data", header = FALSE)
$type("$out/r.$type", width = 704, height = 614)
boxplot(x[, 1:4])
invisible(dev.off())
R
done
commands=("$cli render -o $out/q.bmp $data" "Rscript $out/boxplot-bmp.R"
          "$cli render -o $out/q.png $data" "Rscript $out/boxplot-png.R")
hyperfine -N --warmup 3 --runs 30 "${commands[@]}"
for command in "${commands[@]}"; do
    kib=$(/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -n 1)
    echo "peak memory $((kib / 1024)) MiB: $command"
done

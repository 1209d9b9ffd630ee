#!/bin/bash
# A share of the vouchers with long numbers, in copies of a household file:
# for each share, the list of all vouchers laid out and painted (pages,
# widths, wrapped cells, words broken inside, font).
#
#   long-shares.sh <report_layout> <household file> <work folder> <digits> <percents...>
#
# Every voucher whose key divides by 100/<percent> gets a number of <digits>
# digits of its own (the key's digits after leading ones).
tool=$1 hh=$2 work=$3 digits=$4; shift 4
mkdir -p $work
for p in "$@"; do
  db=$work/share-$p.mdb; cp $hh $db
  every=$((100 / p))
  sqlite3 $db "UPDATE tblBeleg SET BelegNummer = substr('20261216000000000000000000000000000000000000000000', 1, $digits - length(BelegID)) || BelegID WHERE BelegID % $every = 0"
  echo "== $p % of $digits digits"
  $tool --db $db --only KassAlle.rpt --paint
  rm -f $db $db-*
done

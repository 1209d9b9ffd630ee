#!/bin/bash
# A share of the vouchers with long numbers, in copies of a household file:
# for each share, the list of all vouchers laid out and painted (pages,
# widths, wrapped cells, words broken inside, font).
#
#   long-shares.sh <report_layout> <household file> <work folder> <digits> <shares...>
#
# A share is a percent (every voucher whose key divides by 100/<percent>)
# or "/<n>" for one voucher in n, past one in 40 to every voucher, e.g.
#   long-shares.sh bin/report_layout hh-1.mdb work 12 1 2 /40 /30 /20 /10 /6 /2 /1
# Each such voucher gets a number of <digits> digits of its own (the key's
# digits after leading ones).
tool=$1 hh=$2 work=$3 digits=$4; shift 4
mkdir -p $work
for p in "$@"; do
  if [ "${p:0:1}" = / ]; then
    every=${p#/} name=in$every label="one in $every"
  else
    every=$((100 / p)) name=$p label="$p %"
  fi
  db=$work/share-$name.mdb; cp $hh $db
  sqlite3 $db "UPDATE tblBeleg SET BelegNummer = substr('20261216000000000000000000000000000000000000000000', 1, $digits - length(BelegID)) || BelegID WHERE BelegID % $every = 0"
  echo "== $label of $digits digits"
  $tool --db $db --only KassAlle.rpt --paint
  rm -f $db $db-*
done

#!/bin/bash
# One long value of each length, in one or more rows, in a copy of a
# household file: for each, the list's pages, font and columns' widths
# against the list without it.
#
#   long-values.sh <report_layout> <household file> <work folder> <case> <lengths...>
#
# case: wine | voucher | producer | surname | fax | title, optionally
# ":<rows>" (the rows that share the value; 1 unless given), e.g. "wine:5",
# or ":/<n>" for one in n of the table's rows, e.g. "title:/40".
set -eu
tool=$1 household=$2 work=$3 case=$4
shift 4
rows=1
if [[ $case == *:* ]]; then rows=${case#*:}; case=${case%%:*}; fi
word=DonaudampfschifffahrtselektrizitaetenhauptbetriebswerkbauunterbeamtengesellschaftAbcdefghij
digits=20261216000000000000000000000000000000000000000000000000000000000000
case $case in
  wine) table=tblWein key=WeinID field=WeinBez1 rpt=Weinalle.rpt src=$word ;;
  voucher) table=tblBeleg key=BelegID field=BelegNummer rpt=KassAlle.rpt src=$digits ;;
  producer) table=tblBildArchiv key=BildArchivID field=Produzent rpt=BA_Det.rpt src=$word ;;
  surname) table=tblAdress key=AdressID field=Nachname rpt=AdresDet.rpt src=$word ;;
  fax) table=tblAdress key=AdressID field=Tel_Fax rpt=AnsprKom.rpt src=$word ;;
  title) table=tblLiteratur key=LitID field=Titel rpt=LitAlle.rpt src=$word ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac
db=$work/$case.mdb
[ -f "$db" ] || cp "$household" "$db"
if [ "$case" = fax ]; then
  # 4 addresses with a fax number among all of them.
  sqlite3 "$db" "UPDATE tblAdress SET Tel_Fax = NULL; UPDATE tblAdress SET Tel_Fax = '0221 ' || (4711 + AdressID) WHERE AdressID IN (SELECT AdressID FROM tblAdress ORDER BY AdressID LIMIT 4 OFFSET 100)"
fi
if [[ $rows == /* ]]; then rows=$(( $(sqlite3 "$db" "SELECT count(*) FROM $table") / ${rows#/} )); fi
# The rows that get the value: spread over the list, and their values kept.
ids=$(sqlite3 "$db" "SELECT $key FROM $table ORDER BY $key" | awk -v n="$rows" 'NR==1{} {a[NR]=$1} END{for(i=0;i<n;i++) print a[1+int((i*NR)/n+NR/(2*n))]}' | paste -sd,)
if [ "$case" = fax ]; then ids=$(sqlite3 "$db" "SELECT AdressID FROM tblAdress WHERE Tel_Fax IS NOT NULL ORDER BY AdressID LIMIT 1"); fi
# The statements go in on the standard input: the keys of every row of a
# long table are more than a command line holds.
saved=$(printf '%s\n' "SELECT $key, quote($field) FROM $table WHERE $key IN ($ids);" | sqlite3 -separator $'\t' "$db")
# The rows' own values back, in one transaction.
restore() { { echo "BEGIN;"; while IFS=$'\t' read -r k v; do echo "UPDATE $table SET $field = $v WHERE $key = $k;"; done <<<"$saved"; echo "COMMIT;"; } | sqlite3 "$db"; }
# With COUNT_LINES=1 in the environment the list is painted too, and the lines
# its rows print are given after the font. With BROKEN=1 the pages the list
# prints with the value broken in its own rows, in the font and at the
# widths of the list without it, are given last ("broken N").
beside=()
if [ "${BROKEN:-0}" = 1 ]; then
  [ -f "$work/$case-without.mdb" ] || cp "$household" "$work/$case-without.mdb"
  beside=(--beside "$work/$case-without.mdb")
fi
if [ "${COUNT_LINES:-0}" = 1 ]; then
  layout() { "$tool" --db "$db" --only "$rpt" --paint "${beside[@]}" | awk '/: rows/{sub(/.*pages /,""); p=$0} /printed lines/{l=" lines " $3} /font/{f=" font " $2} /layout beside/{b=" broken " $NF} END{print p f l b}'; }
else
  layout() { "$tool" --db "$db" --only "$rpt" "${beside[@]}" | awk '/: rows/{sub(/.*pages /,""); p=$0} /font/{f=" font " $2} /layout beside/{b=" broken " $NF} END{print p f b}'; }
fi
echo "$rpt without: $(layout)"
for len in "$@"; do
  value=${src:0:$len}
  printf '%s\n' "UPDATE $table SET $field = '$value' WHERE $key IN ($ids);" | sqlite3 "$db"
  echo "$rpt $len letters in $rows: $(layout)"
  restore
done

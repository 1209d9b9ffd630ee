#!/bin/bash
# One long value of each length, in one or more rows, in a copy of a
# household file: for each, the list's pages, font and columns' widths
# against the list without it.
#
#   long-values.sh <report_layout> <household file> <work folder> <case> <lengths...>
#
# case: wine | wines (the wine's name and its description, both) | cellar |
# voucher | producer | surname | fax | title, optionally ":<rows>" (the rows
# that share the value; 1 unless given), e.g. "wine:5", or ":/<n>" for one
# in n of the table's rows, e.g. "title:/40". With TWO=1 in the environment
# every other of those rows gets a second value of the same length, another
# word (two values in one column).
set -eu
tool=$1 household=$2 work=$3 case=$4
shift 4
rows=1
if [[ $case == *:* ]]; then rows=${case#*:}; case=${case%%:*}; fi
word=DonaudampfschifffahrtselektrizitaetenhauptbetriebswerkbauunterbeamtengesellschaftAbcdefghij
word2=KirchturmspitzenvergoldermeisterschaftsfeierlichkeitenvorbereitungsausschussmitgliedAbcdefgh
digits=20261216000000000000000000000000000000000000000000000000000000000000
digits2=19991231999999999999999999999999999999999999999999999999999999999999
field2=
src2=$word2
case $case in
  wine) table=tblWein key=WeinID field=WeinBez1 rpt=Weinalle.rpt src=$word ;;
  wines) table=tblWein key=WeinID field=WeinBez1 field2=WeinBez2 rpt=Weinalle.rpt src=$word ;;
  cellar) table=tblWein key=WeinID field=Lagerort rpt=Weinalle.rpt src=$word ;;
  voucher) table=tblBeleg key=BelegID field=BelegNummer rpt=KassAlle.rpt src=$digits src2=$digits2 ;;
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
second=${field2:-$field}
saved=$(printf '%s\n' "SELECT $key, quote($field), quote($second) FROM $table WHERE $key IN ($ids);" | sqlite3 -separator $'\t' "$db")
# The rows' own values back, in one transaction.
restore() { { echo "BEGIN;"; while IFS=$'\t' read -r k v v2; do echo "UPDATE $table SET $field = $v, $second = $v2 WHERE $key = $k;"; done <<<"$saved"; echo "COMMIT;"; } | sqlite3 "$db"; }
# With TWO=1: the keys of every other row, which get the second value.
others=
if [ "${TWO:-0}" = 1 ]; then others=$(tr ',' '\n' <<<"$ids" | awk 'NR % 2 == 0' | paste -sd,); fi
# With COUNT_LINES=1 in the environment the list is painted too, and the lines
# its rows print are given after the font. With BROKEN=1 the pages the list
# prints with the value broken in its own rows, in the font and at the
# widths of the list without it, are given last ("broken N"). With
# BEFORE=<build folder> the pages the same tool lays out with that build's
# platform library in place of its own are given too ("before N").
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
if [ -n "${BEFORE:-}" ]; then
  eval "$(declare -f layout | sed '1s/layout/layoutNow/')"
  layout() { echo "$(layoutNow) before $(LD_LIBRARY_PATH=$BEFORE/lib "$tool" --db "$db" --only "$rpt" | awk '/: rows/{sub(/.*pages /,""); sub(/,.*/,""); print}')"; }
fi
echo "$rpt without: $(layout)"
for len in "$@"; do
  value=${src:0:$len}
  {
    echo "UPDATE $table SET $field = '$value'${field2:+, $field2 = '$value'} WHERE $key IN ($ids);"
    [ -n "$others" ] && echo "UPDATE $table SET $field = '${src2:0:$len}'${field2:+, $field2 = '${src2:0:$len}'} WHERE $key IN ($others);"
  } | sqlite3 "$db"
  echo "$rpt $len letters in $rows: $(layout)"
  restore
done

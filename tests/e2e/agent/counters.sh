#!/bin/sh
# snmpd pass script of the threshold road: BASE.N answers, as a Counter32, the number in the file
# DIR/valueN, which the test writes. Called as: counters.sh DIR BASE -g OID (only GET is served).
dir=$1
base=$2
[ "$3" = "-g" ] || exit 0
n=${4#"$base".}
case "$n" in
  *[!0-9]*|"") exit 0 ;;
esac
[ -r "$dir/value$n" ] || exit 0
echo "$4"
echo counter
cat "$dir/value$n"

#!/bin/sh
# snmpd pass_persist script of the threshold road: BASE.N answers, as a Counter32, the number in the file
# DIR/valueN, which the test writes. Called as: counters.sh DIR BASE. A persistent script because snmpd
# keeps a plain pass script's output for 30 s, so a value the test changes would be seen late.
dir=$1
base=$2
while read -r command; do
  case "$command" in
    PING) echo PONG ;;
    get)
      read -r oid
      n=${oid#"$base".}
      case "$n" in
        *[!0-9]*|"") echo NONE; continue ;;
      esac
      if [ -r "$dir/value$n" ]; then
        echo "$oid"
        echo counter
        cat "$dir/value$n"
      else
        echo NONE
      fi
      ;;
    getnext) read -r oid; echo NONE ;;
    set) read -r oid; read -r value; echo not-writable ;;
    *) exit 0 ;;
  esac
done

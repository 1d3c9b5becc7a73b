#!/bin/sh
# Runs a batch of orvane-cli under Wine into a jobs folder that holds earlier batches' folders under
# nearly all of the system's temporary names ("me" + hexadecimal + ".tmp"): the batch takes one of
# the few free names, writes into no folder it did not make and leaves no throw-away file.
# check_batch_folders.sh WINE_RUN CLI CLIP WORK
set -eu
wine_run=$1 cli=$2 clip=$3 work=$4
app=$work/app
jobs=$app/jobs
rm -rf "$work"
mkdir -p "$app/vcf" "$app/VirtualDub" "$jobs" "$work/temp"
echo "not started" >"$app/VirtualDub/VirtualDub.exe"
printf 'VirtualDub.video.SetCompression(0x64697678,0,10000,0);  // codec chosen in VirtualDub\r\nVirtualDub.video.SetCompData(8,"AAECAwQFBgc=");\r\n' \
  >"$app/vcf/xvid.vcf"

# Every name, also with four digits, as the system may write it; every sixteenth is left free.
names() { awk '{ printf "me%x.tmp\n", $1; if ($1 < 4096) printf "me%04x.tmp\n", $1 }'; }
(cd "$jobs" && seq 1 65535 | names | xargs mkdir && seq 16 16 65535 | names | tee "$work/free" | xargs rmdir)

windows() { echo "Z:$1" | tr / '\\'; }
status=0
TMP=$(windows "$work/temp") TEMP=$(windows "$work/temp") \
  "$wine_run" "$cli" batch "$(windows "$clip")" --app-dir "$(windows "$app")" --vcf xvid.vcf --no-start \
  >"$work/out" 2>"$work/err" || status=$?
fail() { echo "$1" >&2; cat "$work/out" "$work/err" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "The batch ended with $status"
written=$(cd "$jobs" && find . -mindepth 2 | sed 's|^\./||')
folder=${written%%/*}
[ "$(echo "$written" | sed 's|/.*||' | sort -u | wc -l)" -eq 1 ] || fail "The batch wrote into several folders: $written"
grep -qx "$folder" "$work/free" || fail "The batch wrote into $folder, which it did not make"
[ -f "$jobs/$folder/me.jobs" ] || fail "No job list in $folder"
[ -z "$(ls -A "$work/temp")" ] || fail "Throw-away files left: $(ls "$work/temp")"
rm -rf "$work"

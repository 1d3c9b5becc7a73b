# Debian source packages for the scripts that cross-build outside libraries (build-mediainfo-dll,
# build-pixman); sourced. The sources come through a private apt list and state folder under
# $work; the system's apt setup is untouched. The caller sets work (a new folder) and log.

# Runs a step with its output in the log; on failure shows the log's end.
step() {
  "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "Failed: $*; log in $log" >&2; exit 1; }
}

# The archive the system already installs from: the first entry for this release's main component.
debian_source_entry() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # Stanzas of key: value lines, separated by blank lines.
      awk -v rel="$release" '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " rel " ") && (" " comps " ") ~ / main /)
            { split(uris, u, " "); print u[1] "\t" key; found = 1; exit }
          types = suites = comps = uris = key = ""
        }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
        tolower($1) == "uris:" { $1 = ""; uris = substr($0, 2) }
        tolower($1) == "suites:" { $1 = ""; suites = substr($0, 2) }
        tolower($1) == "components:" { $1 = ""; comps = substr($0, 2) }
        tolower($1) == "signed-by:" { key = $2 }
        END { if (!found) flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk -v rel="$release" '
        $1 == "deb" {
          key = ""; i = 2
          if ($2 ~ /^\[/) { for (; i <= NF; i++) { if ($i ~ /signed-by=/) { key = $i; sub(/.*signed-by=/, "", key); sub(/\].*/, "", key) } if ($i ~ /\]$/) break } i++ }
          if ($(i + 1) == rel) for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i "\t" key; exit }
        }' "$f"
    done
  } | awk "NR == 1"
}

# The private apt list and state, read once.
debian_source_init() {
  . /etc/os-release
  release=${VERSION_CODENAME:?no release codename in /etc/os-release}
  local entry
  entry=$(debian_source_entry)
  [ -n "$entry" ] || { echo "No apt source for $release main found in /etc/apt" >&2; exit 1; }
  local uri=${entry%%$'\t'*} key=${entry#*$'\t'} options=""
  [ -n "$key" ] && options="[signed-by=$key] "
  mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/parts" "$work/src"
  echo "deb-src $options$uri $release main" >"$work/apt/sources.list"
  apt_private=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/parts"
    -o Dir::State="$work/apt" -o Dir::Cache="$work/apt")
  [ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)
  step apt-get "${apt_private[@]}" -qq update
}

# Unpacks a source package into $work/src/FOLDER; when its Debian part cannot be had, the upstream
# tarball alone.
debian_source_unpack() {
  local package=$1 folder=$2
  (cd "$work/src" && apt-get "${apt_private[@]}" -qq source --download-only "$package") >>"$log" 2>&1 || true
  local dsc=("$work/src/${package}"_*.dsc)
  if ! (cd "$work/src" && dpkg-source -q -x "${dsc[0]}" "$folder") >/dev/null 2>&1; then
    local orig=("$work/src/${package}"_*.orig.tar.*)
    [ -f "${orig[0]}" ] || { tail -n 20 "$log" >&2; echo "No source of $package could be downloaded" >&2; exit 1; }
    echo "$package: no usable Debian part, building its upstream tarball" >&2
    rm -rf "$work/src/$folder"
    mkdir -p "$work/src/$folder"
    tar -xf "${orig[0]}" -C "$work/src/$folder" --strip-components=1
  fi
}

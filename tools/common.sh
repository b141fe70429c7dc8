# Shared by ./play, ./check and .ci/run, which set $root to the checkout.

# Prints the packages before the first section of packages.txt, and those of the named sections.
listed_packages() {
  awk -v wanted=" $* " '
    /^\[/ { skip = !index(wanted, " " substr($1, 2, length($1) - 2) " "); next }
    NF && !/^#/ && !skip { print $1 }' "$root/packages.txt"
}

# Installs what is missing of them on Debian. Another system is only told, once, what it needs.
install_packages() {
  local package missing=() as_root=()
  if ! grep -qsx 'ID=debian' /etc/os-release; then
    [ -d "$root/build" ] || echo "Vornic needs what these Debian packages hold:" $(listed_packages "$@") >&2
    return
  fi

  local installed
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }')
  for package in $(listed_packages "$@"); do
    grep -qxF "$package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing: ${missing[*]}" >&2
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
  cmake --build "$root/build/$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${@:-all}" >&2
}

#!/usr/bin/env bash
# Checks of the Linux package dist/linux/tavrel_<version>_<arch>.deb, one case
# per run: package_test.sh CASE DEB SOURCE_DIR VERSION, VERSION being the
# project's (project() in the top CMakeLists.txt). The package is unpacked into
# a temporary root with dpkg-deb -x; nothing is installed on the system.
set -euo pipefail
case_name=$1 deb=$2 source_dir=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package at $deb (scripts/build writes it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

# Every entry of the package, with its type and mode; nothing else may be in it.
# A missing program or picture, a stray file from another install rule, or a
# script that lost its executable bit fails here.
expected_layout() {
  cat <<'LIST'
l 777 usr/bin/tavrel
f 755 usr/libexec/xscreensaver/tavrel
f 755 usr/libexec/xsecurelock/saver_tavrel
f 644 usr/lib/systemd/user/tavrel-idle.service
f 644 usr/share/applications/screensavers/tavrel.desktop
f 644 usr/share/doc/tavrel/changelog.gz
f 644 usr/share/doc/tavrel/copyright
f 644 usr/share/man/ja/man6/tavrel.6.gz
f 644 usr/share/man/man6/tavrel.6.gz
f 644 usr/share/tavrel/TavrelData/Billding1.jpg
f 644 usr/share/tavrel/TavrelData/Billding2.jpg
f 644 usr/share/tavrel/TavrelData/Hito0.bmp
f 644 usr/share/tavrel/TavrelData/Hito1.bmp
f 644 usr/share/tavrel/TavrelData/Hito2.bmp
f 644 usr/share/tavrel/TavrelData/Hito3.bmp
f 644 usr/share/tavrel/autostart/tavrel-idle.desktop
f 644 usr/share/xscreensaver/config/tavrel.xml
LIST
}

case_layout() {
  local actual
  actual=$(cd "$root" && find . -mindepth 1 ! -type d -printf '%y %m %P\n' | sort)
  diff -u <(expected_layout | sort) <(echo "$actual") || fail "the package's files differ from the expected layout (- expected, + packaged)"
  local dirs
  dirs=$(cd "$root" && find . -mindepth 1 -type d ! -perm 755 -printf '%m %P\n')
  [ -z "$dirs" ] || fail "folders not 755: $dirs"
  [ "$(readlink "$root/usr/bin/tavrel")" = ../libexec/xscreensaver/tavrel ] ||
    fail "usr/bin/tavrel points to $(readlink "$root/usr/bin/tavrel"), not ../libexec/xscreensaver/tavrel"
  [ "$(head -c 4 "$root/usr/libexec/xscreensaver/tavrel" | tr -d '\177')" = ELF ] ||
    fail "usr/libexec/xscreensaver/tavrel is not an ELF program"
  local picture
  for picture in Billding1.jpg Billding2.jpg Hito0.bmp Hito1.bmp Hito2.bmp Hito3.bmp; do
    cmp -s "$source_dir/data/TavrelData/$picture" "$root/usr/share/tavrel/TavrelData/$picture" ||
      fail "$picture differs from data/TavrelData/$picture"
  done
}

case_control() {
  local field value
  while IFS='=' read -r field value; do
    [ "$(dpkg-deb -f "$deb" "$field")" = "$value" ] || fail "$field is '$(dpkg-deb -f "$deb" "$field")', not '$value'"
  done <<FIELDS
Package=tavrel
Version=$version
Architecture=amd64
Section=x11
FIELDS
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  # The scene's text needs the Japanese Gothic that fontconfig finds.
  # The libraries come from dpkg-shlibdeps; the display libraries
  # (TAVREL_DISPLAY_LIBRARIES: X11's, Wayland's) can only come from the program itself.
  local needed
  for needed in fonts-ipafont-gothic ${TAVREL_DISPLAY_LIBRARIES:-libx11-6 libxrandr2} libjpeg62-turbo libc6; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
  done
  [ "$(basename "$deb")" = "tavrel_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
}

case_desktop_file() {
  desktop-file-validate "$root/usr/share/applications/screensavers/tavrel.desktop" ||
    fail "desktop-file-validate rejects tavrel.desktop"
  desktop-file-validate "$root/usr/share/tavrel/autostart/tavrel-idle.desktop" ||
    fail "desktop-file-validate rejects the autostart entry tavrel-idle.desktop"
}

# The user unit as systemd reads it: its own keys, the program it starts with
# the package's idle time, and nothing in the package that enables it.
case_user_service() {
  local unit=$root/usr/lib/systemd/user/tavrel-idle.service
  if command -v systemd-analyze >/dev/null; then
    # The program is checked where the package puts it, not on this machine.
    sed "s|^ExecStart=/usr/bin/|ExecStart=$root/usr/bin/|" "$unit" >"$work/tavrel-idle.service"
    systemd-analyze verify --man=no "$work/tavrel-idle.service" || fail "systemd-analyze rejects tavrel-idle.service"
  fi
  local line
  for line in 'ExecStart=/usr/bin/tavrel --idle 300' 'PartOf=graphical-session.target' \
              'After=graphical-session.target' 'WantedBy=graphical-session.target'; do
    grep -qxF "$line" "$unit" || fail "tavrel-idle.service lacks '$line'"
  done
  ! find "$root" -path '*/etc/*' -print -quit | grep -q . || fail "the package installs into /etc"
  ! dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q -E 'postinst|preinst' ||
    fail "the package has maintainer scripts (nothing may enable the unit)"
}

case_xscreensaver_description() {
  xmllint --noout --relaxng "$here/xscreensaver-config.rng" "$root/usr/share/xscreensaver/config/tavrel.xml" ||
    fail "tavrel.xml is not a valid XScreenSaver description"
}

# lintian's errors and warnings, except the ones listed here with the reason
# they do not apply to a package that is not uploaded to Debian's archive.
case_lintian() {
  local report
  report=$(lintian --no-cfg --fail-on none --tag-display-limit 0 "$deb" 2>&1)
  echo "$report"
  local bad
  bad=$(grep -E '^[EW]: ' <<<"$report" | grep -v -E -f <(grep -v '^#' "$here/lintian-accepted") || true)
  [ -z "$bad" ] || fail "lintian: $bad"
}

"case_${case_name//-/_}"
echo "ok ($case_name)"

#!/usr/bin/env bash
# check_package.sh BUILD_DIR OUT_DIR: makes the Debian package and checks its file list and
# that it depends on Debian's runtime packages, not on the development ones.
set -euo pipefail
build="$1" out="$2"
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/nightchase_*.deb)
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/nightchase ./usr/share/nightchase/UIPanelTypeJson.json ./usr/share/nightchase/scenes/scenes.json ./usr/share/nightchase/baked/surfaces/scenes/level2.navbake \
         ./usr/share/applications/nightchase.desktop ./usr/share/icons/hicolor/256x256/apps/nightchase.png; do
  grep -q " $f\$" <<<"$files" || { echo "the package lacks $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
# SDL, the mixer and libcurl are opened at run time: dpkg-shlibdeps cannot see them.
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcurl4 fonts-wqy-microhei; do
  grep -q "$p" <<<"$depends" || { echo "the package does not depend on $p: $depends"; exit 1; }
done
if grep -q -- '-dev' <<<"$depends"; then echo "the package depends on a development package: $depends"; exit 1; fi
echo "package: $(basename "$deb"), $(wc -l <<<"$files") entries; depends: $depends"

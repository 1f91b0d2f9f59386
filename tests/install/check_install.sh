#!/usr/bin/env bash
# check_install.sh BUILD_DIR PREFIX: installs the build into PREFIX, then plays level 2 from /
# with the installed binary, which must find its assets under PREFIX/share/nightchase.
set -euo pipefail
build="$1" prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/nightchase share/nightchase/UIPanelTypeJson.json share/applications/nightchase.desktop \
         share/icons/hicolor/256x256/apps/nightchase.png share/icons/hicolor/48x48/apps/nightchase.png \
         share/metainfo/io.github.nightchase.NightChase.metainfo.xml share/nightchase/baked/surfaces/scenes/level2.navbake; do
  [[ -f "$prefix/$f" ]] || { echo "not installed: $f"; exit 1; }
done
[[ ! -e "$prefix/share/nightchase/tmp.txt" ]] || { echo "the developer marker file was installed"; exit 1; }
cd /
assets=$("$prefix/bin/nightchase" --version | sed -n 's/^assets: //p')
[[ "$assets" == "$prefix/share/nightchase" ]] || { echo "the installed game reads its assets from '$assets'"; exit 1; }
status=0
"$prefix/bin/nightchase" --headless --level 2 --seed 1 --autoplay --profile "$prefix/profile" >"$prefix/match.txt" 2>"$prefix/log.txt" || status=$?
(( status == 0 || status == 1 )) || { echo "the match exited with $status"; cat "$prefix/match.txt"; exit 1; }
grep -q '^result: ' "$prefix/match.txt" || { echo "no result line"; cat "$prefix/match.txt"; exit 1; }
! grep 'baked surface' "$prefix/log.txt" || { echo "the installed level's baked surface was refused"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/nightchase.desktop"
fi
echo "installed game played: $(grep '^result: ' "$prefix/match.txt")"

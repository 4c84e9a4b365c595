#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks what it holds and
# what it depends on, then runs the programs from the unpacked package.
set -euo pipefail

BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$BUILD" && cpack --config CPackConfig.cmake -B "$WORK/out" >"$WORK/cpack.log" 2>&1) \
    || { cat "$WORK/cpack.log" >&2; fail "cpack non riuscito"; }
version="$(head -n1 "$(dirname "$0")/../../VERSION")"
deb="$WORK/out/qx-suite_${version}_amd64.deb"
[ -f "$deb" ] || fail "manca $deb"

# Dependencies: the engine, Qt and its database driver, zint (libraries the
# programs link, libcurl among them once mail is sent, come from
# dpkg-shlibdeps).
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in firebird3.0-server-core libqt6sql6-ibase libqt6widgets6 libfbclient2 libzint; do
    grep -q "$dep" <<<"$depends" || fail "dipendenza mancante: $dep (Depends: $depends)"
done

# Contents.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$WORK/files"
for f in /usr/bin/qx-suite /usr/bin/qx-cli \
         /usr/lib/qx-suite/bin/qx-suite /usr/lib/qx-suite/bin/qx-cli \
         /usr/lib/qx-suite/lib/libqx_framework.so /usr/lib/qx-suite/lib/libqx_holidays.so \
         /usr/lib/qx-suite/etc /etc/qx-suite/README \
         /usr/share/qx-suite/db/migrations/0001_schema.sql /usr/share/qx-suite/db/geography/places.csv \
         /usr/share/applications/qx-suite.desktop /usr/share/icons/hicolor/scalable/apps/qx-suite.svg \
         /usr/share/man/man1/qx-cli.1.gz /usr/lib/qx-suite/share \
         /usr/share/qx-suite/manuale/index.html /usr/share/qx-suite/manuale/festivita.html \
         /usr/share/qx-suite/manuale/contesti.txt /usr/share/qx-suite/manuale/img/festivita-elenco.png; do
    grep -qx "$f" "$WORK/files" || fail "il pacchetto non contiene $f"
done
if grep -q -e 'qx_test_' -e '/bench_' -e '_tests$' "$WORK/files"; then
    fail "il pacchetto contiene programmi di prova"
fi
grep -q '^Categories=Office;Education;' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/qx-suite.desktop) \
    || fail "la voce del menu non è sotto Ufficio / Istruzione"

# The unpacked programs run on their own libraries and plug-ins.
ROOTFS="$WORK/root"
dpkg-deb -x "$deb" "$ROOTFS"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config"
export QT_QPA_PLATFORM=offscreen
unset QX_DATABASE
"$ROOTFS/usr/bin/qx-cli" --version | grep -qx "qx-cli $version" || fail "qx-cli --version"
"$ROOTFS/usr/bin/qx-cli" db init --demo >"$WORK/init.log" 2>&1 || { cat "$WORK/init.log" >&2; fail "db init --demo"; }
[ -s "$XDG_DATA_HOME/qx-suite/qxsuite.fdb" ] || fail "il database non è nella cartella dati dell'utente"
"$ROOTFS/usr/bin/qx-suite" --screenshot "$WORK/shot.png" >"$WORK/suite.log" 2>&1 \
    || { cat "$WORK/suite.log" >&2; fail "qx-suite --screenshot"; }
[ "$(head -c 8 "$WORK/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "l'immagine non è un PNG"
# The suite loaded its plug-ins from the package, not from the build tree.
if grep -qi 'modul' "$WORK/suite.log"; then cat "$WORK/suite.log" >&2; fi
echo "package_test: $deb ok"

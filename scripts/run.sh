#!/usr/bin/env bash
# Installs what Karvola needs, builds it, prepares the program folder and starts karvola
# from it. The program folder is $KARVOLA_HOME (default: ~/Karvola). An existing data file
# there is never overwritten.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${KARVOLA_HOME:-$HOME/Karvola}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" --target karvola saklavan karvola_program_files

mkdir -p "$home"
cp -f "$root/build/bin/karvola" "$root/build/bin/saklavan" "$home/"
# User data and installation settings are made only when missing: a new installation gets
# a random database key of its own, and both files are readable by their owner only.
"$root/build/tools/karvola_mkfiles" --kurulum "$home"
for f in back.jpg ses_kasa.wav; do
  [ -e "$home/$f" ] || cp "$root/build/data/$f" "$home/$f"
done
cp -f "$root/build/data/karvola.png" "$home/karvola.png"

# A desktop launcher for this user (freedesktop entry) that starts karvola from its folder.
# Inside Exec's quotes the characters " ` $ \ take a backslash and % is doubled; the value's
# own escaping then doubles every backslash.
exec_path=$(printf '%s' "$home/karvola" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')
apps=${XDG_DATA_HOME:-$HOME/.local/share}/applications
mkdir -p "$apps"
cat > "$apps/karvola.desktop.tmp" <<EOF
[Desktop Entry]
Type=Application
Name=Karvola Pro
Comment=Oto servis atölyesi programı
Exec="$exec_path"
Path=$home
Icon=$home/karvola.png
Terminal=false
Categories=Office;Finance;
EOF
mv -f "$apps/karvola.desktop.tmp" "$apps/karvola.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$apps/karvola.desktop" || echo "karvola.desktop: see the notes above" >&2
fi

cd "$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting karvola under a virtual display (xvfb-run)." >&2
  echo "To see it, run this command from a desktop session instead." >&2
  exec xvfb-run -a -s "-screen 0 1366x768x24" ./karvola
fi
exec ./karvola

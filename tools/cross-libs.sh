#!/usr/bin/env bash
# Cross-builds the libraries the editor draws with (zlib, libpng, FreeType, pixman, cairo) as static
# Windows x64 libraries, from Debian's source packages with Debian's security patches, using the
# MinGW-w64 cross compiler (posix threads). Prints the installed prefix on stdout.
#
# The prefix is kept in the user's cache folder under a key made of this script (which holds the
# versions below) and the cross compiler's version, so only the first run on a machine builds.
set -euo pipefail

# Source package, version: Debian 12's.
sources=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  freetype=2.12.1+dfsg-5+deb12u4
  pixman=0.42.2-1
  cairo=1.16.0-7
)
host=x86_64-w64-mingw32
cc=$host-gcc-posix

log() { echo "cross-libs: $*" >&2; }

compiler=$("$cc" -dumpfullversion)
key=$( (cat "$0"; echo "$compiler") | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quenvara/windows-libs
prefix=$cache/$key
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9 # one build at a time per machine; a second caller then finds the result
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

start=$SECONDS
rm -rf "$prefix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log "building into $prefix"

# A private sources list with the source archive, so the system's own lists stay untouched.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$work/src"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-q -o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >&2
for s in "${sources[@]}"; do
  # pixman's Debian diff is missing from the archive; only its upstream tarball is needed.
  (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "$s" >&2) ||
    [ "${s%%=*}" = pixman ] || { log "cannot fetch $s"; exit 1; }
done

# unpack NAME: the upstream tarball into $work/NAME, with the Debian tarball's patches beside it.
unpack() {
  local dir=$work/$1
  mkdir -p "$dir"
  tar -xf "$(ls "$work"/src/"$1"_*.orig.tar.* | grep -v -e '-ft2' -e '\.asc$')" -C "$dir" --strip-components=1
  if ls "$work"/src/"$1"_*.debian.tar.xz >/dev/null 2>&1; then
    tar -xf "$work"/src/"$1"_*.debian.tar.xz -C "$dir"
  fi
}

# apply_patches NAME FILTER: the patches of Debian's series that FILTER accepts, in order.
apply_patches() {
  local dir=$work/$1 patch
  for patch in $(grep -v '^#' "$dir/debian/patches/series"); do
    if "$2" "$dir/debian/patches/$patch"; then
      log "$1: $patch"
      patch -s -p1 -d "$dir" <"$dir/debian/patches/$patch"
    fi
  done
}
security_fix() { [[ $(basename "$1") == CVE-* ]]; }
# Patches to the library's own code; those to the build system would need autoreconf.
library_source() {
  local files
  files=$(sed -n 's|^+++ b/\([^[:space:]]*\).*|\1|p' "$1")
  grep -q -e '^src/' -e '^include/' <<<"$files" && ! grep -q -v -e '^src/' -e '^include/' -e '^test/' <<<"$files"
}

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
export CC=$cc CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export CFLAGS="-O2" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
jobs=$(nproc)
configure() { ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" >&2; }

unpack zlib
(cd "$work/zlib" && CHOST=$host ./configure --static --prefix="$prefix" >&2 && make -j"$jobs" install >&2)

unpack libpng1.6
apply_patches libpng1.6 security_fix
(cd "$work/libpng1.6" && configure && make -j"$jobs" install >&2)

unpack freetype
apply_patches freetype library_source
(cd "$work/freetype" && configure --with-zlib=yes --with-png=yes --with-bzip2=no --with-brotli=no \
  --with-harfbuzz=no --with-librsvg=no && make -j"$jobs" && make install >&2) >&2

unpack pixman
(cd "$work/pixman" && configure --disable-gtk --disable-libpng --disable-openmp &&
  make -C pixman -j"$jobs" install >&2 && make install-pkgconfigDATA >&2)

unpack cairo
apply_patches cairo library_source
# Fortified string functions would need libssp under MinGW.
sed -i 's/-Wp,-D_FORTIFY_SOURCE=2//' "$work/cairo/configure"
# Without this define libcairo.a carries a DllMain of its own, which the plug-in DLL has too.
(cd "$work/cairo" && CFLAGS="$CFLAGS -DCAIRO_WIN32_STATIC_BUILD" configure \
  --enable-win32=yes --enable-ft=yes --enable-png=yes --enable-fc=no \
  --enable-xlib=no --enable-xcb=no --enable-gl=no --enable-egl=no --enable-glx=no --enable-wgl=no \
  --enable-script=no --enable-ps=no --enable-pdf=no --enable-svg=no --enable-pthread=no \
  --enable-interpreter=no --enable-gobject=no --enable-trace=no --enable-symbol-lookup=no &&
  make -C src -j"$jobs" install >&2)

printf '%s\n' "${sources[@]}" "$compiler" >"$prefix/versions.txt"
touch "$prefix/.complete"
log "built in $((SECONDS - start)) s"
echo "$prefix"

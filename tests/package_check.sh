#!/usr/bin/env bash
# The Debian package as Debian's own tools see it: builds it from the release
# build (cpack), then fails on any lintian error or warning, on an AppStream
# entry that appstreamcli does not pass, or on a desktop entry that
# desktop-file-validate does not.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."

(cd "$build" && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/rollbook_*_*.deb)
status=0
# As root, lintian says it would rather not be; that line is no finding.
findings=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
findings=$(grep -v 'running with root privileges' <<<"$findings" || true)
if [ "$status" -ne 0 ]; then
  echo "$findings" >&2
  echo "package check: lintian finds errors or warnings in $deb" >&2
  exit 1
fi
if ! appstreamcli validate --no-net --explain "$build"/packaging/*.metainfo.xml >/dev/null; then
  appstreamcli validate --no-net --explain "$build"/packaging/*.metainfo.xml >&2 || true
  echo "package check: the AppStream entry is not valid" >&2
  exit 1
fi
desktop-file-validate assets/rollbook.desktop
echo "package check: $(basename "$deb") passes lintian, appstreamcli and desktop-file-validate"

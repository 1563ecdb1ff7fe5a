#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang lld libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libpugixml-dev libzip-dev
  libglm-dev libicu-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  mono-devel python3-botocore nodejs fonts-dejavu-core fonts-noto-cjk fonts-tlwg-loma-ttf sox espeak-ng fontforge
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# s3rver, the object store the cloud-storage tests and benchmark run against, from the lock file.
install_s3rver() {
  local dir
  dir="$(dirname "$0")/../tests/support/s3rver"
  if [ ! -x "$dir/node_modules/.bin/s3rver" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_s3rver
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
install_s3rver

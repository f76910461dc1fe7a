#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# With the argument "bench" it also installs the benchmark library (for make bench).
# --fuzz adds clang (with libFuzzer), which only `make fuzz` uses.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  libgtest-dev libgmock-dev
  nlohmann-json3-dev libfmt-dev libglm-dev libcli11-dev
  libfreetype-dev fonts-dejavu-core fonts-wqy-microhei
  libicu-dev libbullet-dev
  libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev libimgui-dev libstb-dev xvfb
)
if [ "${1:-}" = "bench" ]; then packages+=(libbenchmark-dev); fi
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev) # libFuzzer is in the runtime package
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

# sudo drops most of the environment, so the variable goes on its command line.
run=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root, or install sudo and add this user to the sudo group." >&2
    exit 1
  fi
  run=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
echo "Installing: ${missing[*]}"
"${run[@]}" apt-get update
"${run[@]}" apt-get install -y "${missing[@]}"

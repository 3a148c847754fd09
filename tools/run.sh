#!/usr/bin/env bash
# Builds Quindrel and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
exec "$root/build/bin/quindrel"

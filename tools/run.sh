#!/usr/bin/env bash
# Builds Quindrel (installing only what building and running it need) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
exec "$root/build/bin/quindrel"

#!/usr/bin/env bash
# The layer check on small trees of its own: a clean tree passes; an upward include at each
# level fails naming its file and line; a listed debt that is gone fails too.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check_layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "${@:2}" > "$tree/$1"; }
expect_fail() {
    local wanted=$1 out status=0
    out=$(python3 "$check" "$tree") || status=$?
    if [[ $status -eq 0 || $out != *"$wanted"* ]]; then
        echo "expected a failure naming: $wanted"; echo "got (exit $status): $out"; exit 1
    fi
}

write engine/core/Log.h '#pragma once' '#include "engine/math/Vector3.h"'
write engine/math/Vector3.h '#pragma once'
write game/ui/Panel.cpp '#include "game/core/Event.h"' '#include "engine/core/Log.h"'
write game/core/Event.h '#pragma once'
write app/main.cpp '#include "game/ui/Panel.h"'
python3 "$check" "$tree" > /dev/null || { echo "a clean tree failed"; exit 1; }

write engine/math/Vector3.h '#pragma once' '' '#include "engine/core/Log.h"'
expect_fail 'engine/math/Vector3.h:3: includes "engine/core/Log.h"'
write engine/math/Vector3.h '#pragma once'

write game/core/Event.h '#pragma once' '#include "game/ui/Panel.h"'
expect_fail 'game/core/Event.h:2: includes "game/ui/Panel.h"'
write game/core/Event.h '#pragma once'

# The track places enemy crowds but sits below the crowd module.
write game/track/TrackManager.cpp '#include "game/crowd/EnemyManager.h"'
expect_fail 'game/track/TrackManager.cpp:1: includes "game/crowd/EnemyManager.h": game/track is below game/crowd'
write game/track/TrackManager.cpp '#include "game/track/GateCrowd.h"'

write engine/core/Log.h '#pragma once' '#include "services/Services.h"'
expect_fail 'engine/core/Log.h:2: includes "services/Services.h": engine/ is below services/'
write engine/core/Log.h '#pragma once'

write scripts/layers_known.txt '# debts' 'game/core/Event.h -> game/ui/Panel.h'
expect_fail '"game/core/Event.h -> game/ui/Panel.h" no longer occurs'
echo "check_layers_test: passed"

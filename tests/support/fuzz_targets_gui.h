// The fuzz targets of ryxgui's own readers: its dialog definitions (see
// support/fuzz_targets.h).
#pragma once

#include <vector>

#include "support/fuzz_targets.h"

const std::vector<FuzzTarget>& FuzzGuiTargets();

// The fuzz targets of ryx3270's readers: colour schemes, menu files, its
// dialog definitions and its main profile (see support/fuzz_targets.h).
#pragma once

#include <vector>

#include "support/fuzz_targets.h"

const std::vector<FuzzTarget>& Fuzz3270Targets();

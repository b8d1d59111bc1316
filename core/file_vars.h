// The file-name variables ZDSN, ZDSNPATH, ZDSNNAME, ZDSNBASE, ZDSNEXT and
// ZDSNTYPE of the file last opened, saved under a new name or brought back to
// the front, and the &-references to them in command texts.
#pragma once

#include <cstddef>

struct Session;

constexpr size_t SUBST_BUFFER_SIZE = 1024;

void SetFileNameVars(Session* session, const char* fileName);
// Copies in to out (outSize bytes, always NUL-terminated) with &zdsn,
// &zdsnpath, &zdsnname, &zdsnbase, &zdsnext, &zhome and &zsemi (all lower or
// all upper case) replaced. Returns false when the result was cut to fit.
bool SubstituteFileVars(Session* session, const char* in, char* out, size_t outSize);

// The file-name variables ZDSN, ZDSNPATH, ZDSNNAME, ZDSNBASE, ZDSNEXT and
// ZDSNTYPE of the file last opened, saved under a new name or brought back to
// the front, and the &-references to them in command texts.
#pragma once

#include <cstddef>
#include <string>

struct Session;

constexpr size_t SUBST_BUFFER_SIZE = 1024;

void SetFileNameVars(Session* session, const char* fileName);
// Copies in to out (outSize bytes, always NUL-terminated) with &zdsn,
// &zdsnpath, &zdsnname, &zdsnbase, &zdsnext, &zhome and &zsemi (all lower or
// all upper case) replaced. Returns false when the result was cut to fit.
bool SubstituteFileVars(Session* session, const char* in, char* out, size_t outSize);

enum SubstResult { SUBST_OK, SUBST_CUT, SUBST_UNSAFE };
// The same for a command line that the command interpreter reads: every
// name (all references but &zsemi) goes in double quotes of its own, unless
// it stands inside double quotes the text already has; an empty value stays
// empty. A name holding a double quote, a percent sign or a control
// character cannot be kept from the interpreter that way: SUBST_UNSAFE,
// with the name in *refused and out empty.
SubstResult SubstituteFileVarsQuoted(Session* session, const char* in, char* out, size_t outSize,
                                     std::string* refused);

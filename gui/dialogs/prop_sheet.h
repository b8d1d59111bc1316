// Property sheets: a generic editor of named, typed values. Its user makes a
// sheet, adds properties, runs it (the dialog "propsheet" with a row per
// property; editing a row opens "psnumber", "psstring", "pschoice" or
// "psbool"), then reads back the properties the user changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/property_sheet.h"

struct Session;

PropSheet* PropSheetCreate(Session* session, const char* title, const char* helpFile, const char* helpTopic);
void PropSheetRun(Session* session, PropSheet* sheet);
// Acts on one reply of "propsheet": 1 to close the sheet keeping its
// changes, 0 to show it again.
int PropertSheet(Session* session, PropSheet* sheet);

void PsNumberEdit(Session* session, PropSheet* sheet, Property* property);
void PsStringEdit(Session* session, PropSheet* sheet, Property* property);
void PsChoiceEdit(Session* session, PropSheet* sheet, Property* property);
void PsBoolEdit(Session* session, PropSheet* sheet, Property* property);

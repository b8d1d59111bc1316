// Printer set-up (the Windows print dialog) and the list of print styles
// with Select, New, Edit, Copy, Delete and Rename; New and Edit open the
// style in a property sheet.
#pragma once

#include <string>
#include <vector>

#include "shell/print_styles.h"

struct PropSheet;
struct Session;

void DlgPrnSetup(Session* session);

void DlgPrnStyle(Session* session);
void DlgPrnStyleReply(Session* session);
// The list rows of the style folders.
std::vector<std::string> PrnStyleListRows(Session* session);

// The 25 rows of a style in a sheet; -1 when one could not be added.
int PrnStyleSheetFill(Session* session, PropSheet* sheet, const PrintStyleText* style);
// Applies the changed rows of a run sheet to the style: 1 when one was
// applied. Frees the sheet.
int PrnStyleSheetSave(Session* session, PropSheet* sheet, PrintStyleText* style);
// Runs the sheet; when something changed, checks and writes the style.
// Ends with DlgStkResume.
void PrnStyleCheck(Session* session, PropSheet* sheet, PrintStyleText* style);
// The checks and the write of an edited style; 0 when it was written.
int PrnStyleCommit(Session* session, PrintStyleText* style);

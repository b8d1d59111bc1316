// The COMPARE and COMPDIR dialogs of ryxgui: their show steps fill the
// dialog variables from the ZCOMP and ZCOMPDIR settings and run the dialog;
// their processing steps run the browse buttons or the compare itself (the
// shared file and directory compare) and open the report in BROWSE.
#pragma once

struct Session;

void DlgCompare(Session* session);
void DlgCompareProcess(Session* session);
void DlgCompDir(Session* session);

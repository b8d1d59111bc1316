// ryxgui's CONVERT: a chain of small dialogs that ask one question each
// (convert1, convert2, convv1, convv2, convf1 to convf4, convc1) and carry
// the answers in the ZCONVERT variables to the last one, convert3, which
// names the new file and runs the shared converter. A processing step that
// passes posts the next dialog without popping its own frame, so Cancel in a
// dialog goes back to the one before it.
#pragma once

struct Session;

// The CONVERT command: empties every answer but the old file, then shows
// convert1.
void ConvertOpen(Session* session);
// The emptying alone (and the fields that start empty or preset).
void ConvertAnswersReset(Session* session);

void DlgConvert1(Session* session);
void DlgConvert2(Session* session);
void DlgConvert3(Session* session);
void DlgConvv1(Session* session);
void DlgConvv2(Session* session);
void DlgConvf1(Session* session);
void DlgConvf2(Session* session);
void DlgConvf3(Session* session);
void DlgConvf4(Session* session);
void DlgConvc1(Session* session);

void DlgConvert1Process(Session* session);
void DlgConvert2Process(Session* session);
void DlgConvv1Process(Session* session);
void DlgConvv2Process(Session* session);
void DlgConvf1Process(Session* session);
void DlgConvf2Process(Session* session);
void DlgConvf3Process(Session* session);
void DlgConvf4Process(Session* session);
void DlgConvc1Process(Session* session);
// convert3's processing step: ConvertRun, then back out of the chain.
void DlgConvert3Process(Session* session);

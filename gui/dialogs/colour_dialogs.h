// The colourisation dialogs of ryxgui: CLRTYPE lists the types (new, edit,
// copy, delete, rename), CLRNEW makes an empty one, CLRMODE chooses word or
// field colourisation for an empty type, CLRWORD edits delimiters, comments
// and the colours of eight word sets, WORDS and WORDNEW edit the words of a
// set, CLRFIELD edits up to eight column fields, and CLRPALETTE changes the
// sixteen palette colours through the Windows colour chooser.
#pragma once

struct Session;
struct ColorProfile;

void DlgClrType(Session* session);
void DlgClrTypeReply(Session* session);
void DlgClrNew(Session* session);
void DlgClrNewReply(Session* session);
void DlgClrMode(Session* session);
void DlgClrModeReply(Session* session);
void DlgClrWord(Session* session);
void DlgClrWordReply(Session* session);
void DlgWords(Session* session);
void DlgWordsReply(Session* session);
void DlgWordNew(Session* session);
void DlgWordNewReply(Session* session);
void DlgClrField(Session* session);
void DlgClrFieldReply(Session* session);
void DlgClrPalette(Session* session);
// Opens word set n (1..8) of the edited profile in WORDS; refused while
// the set has no colours.
void ClrWordsOpen(Session* session, int set);
// The profile being edited (owned here; freed when the list is shown
// again or the editing ends).
ColorProfile* ClrEditedProfile();
void ClrEditSet(ColorProfile* profile);

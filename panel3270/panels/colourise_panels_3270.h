// The colourisation panels of ryx3270: CLRLIST lists the colourisation
// types with the line commands C (copy), D (delete), E (edit) and R
// (rename); CLRWORD edits a word-colourised type (delimiters, case, literal
// and comment colours, the colours of eight word sets); CLRWORDS lists the
// words of one set with the line command D; CLRWORDNEW adds words to it;
// CLRFIELD edits a type coloured by column fields. A new type is made by
// opening CLRWORD or CLRFIELD while no type is being edited and typing its
// name into the panel.
#pragma once

struct Session;
struct ColorProfile;

namespace r3270 {

// The type name a panel shows for a type not named yet.
inline constexpr const char* CLR_UNNAMED_TYPE = "?name?";

void DlgClrList(Session* session);
void DlgClrListCommit(Session* session);
void DlgClrWord3270(Session* session);
void DlgClrWordCommit(Session* session);
void DlgClrWords(Session* session);
void DlgClrWordsCommit(Session* session);
void DlgClrWordNew(Session* session);
void DlgClrWordNewCommit(Session* session);
void DlgClrField3270(Session* session);
void DlgClrFieldCommit(Session* session);

// The type being edited (owned here), or null; showing CLRLIST ends the
// editing and frees it.
ColorProfile* ClrEdited3270();

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void ColourisePanels3270Install();

} // namespace r3270

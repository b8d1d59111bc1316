// What the text model needs of colourisation before the colouriser exists:
// a line is coloured after each change of its text, and a profile may name a
// colourisation profile. Until colourisation profiles can be read, no file
// profile has one and colouring a line does nothing.
#pragma once

struct Session;
struct EditTask;
struct LineRecord;
struct ColorProfile;

ColorProfile* ColorProfileRead(Session* session, const char* typeName);
void ColorProfileFree(ColorProfile* profile);
// True when the colourisation profile colours by column fields.
bool ColorProfileHasFields(const ColorProfile* profile);
void LineColorize(EditTask* task, LineRecord* line);

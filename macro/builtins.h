// The table of built-in functions a macro calls by name (found before the
// macro's own functions, so none can be redefined), and the service door
// RYXSERVICE opens into the program around the macro.
#pragma once

#include "macro/interpreter.h"

struct Session;

// The handler of an upper-case built-in name; null when there is none.
MacroBuiltinHandler BuiltinFind(const char* upperName);
// Makes the table the interpreter's built-ins.
void MacroBuiltinsInstall();
// Number of rows of the table.
int BuiltinCount();

// The service behind RYXSERVICE: each program registers its own. It fills
// the result area (1024 characters) with the selector's answer; p2 and p3
// are null when the macro passed none.
using MacroServiceHandler = void (*)(Session* session, const char* selector, char* result, const char* p2,
                                     const char* p3);
void MacroSetService(MacroServiceHandler handler);
MacroServiceHandler MacroService();

// The handlers, by group.
const char* BuiltinNegate(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrCat(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrCenter(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrCmp(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrCompose(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrCpy(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrDelSubstr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrFindSubstr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrFindLast(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrGenStr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrGetSubstr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrInsSubstr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsAlnum(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsAlpha(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsDigit(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsInSet(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsLower(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrIsUpper(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrLen(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrLwr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrNCmp(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrNCpy(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrOvlSubstr(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrParse(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrParseX(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrParseWord(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrRev(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrStripLead(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrStripTrail(MacroCtx*, MacroFunction*, PcodeNode*);
const char* StrUpr(MacroCtx*, MacroFunction*, PcodeNode*);

const char* BuiltinDate(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinTime(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinGetEnv(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinPutEnv(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinMsg(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinTrace(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinRyxService(MacroCtx*, MacroFunction*, PcodeNode*);

const char* BuiltinFileOpen(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileClose(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileRecRead(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileRecWrite(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileCopy(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileDelete(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileExist(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFileIsDir(MacroCtx*, MacroFunction*, PcodeNode*);
const char* BuiltinFilePrint(MacroCtx*, MacroFunction*, PcodeNode*);

const char* DllEpRegister(MacroCtx*, MacroFunction*, PcodeNode*);
const char* DllEpCall(MacroCtx*, MacroFunction*, PcodeNode*);

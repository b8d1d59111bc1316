// The statement trace: before each statement of a traced function a box
// shows the statement, rebuilt from its internal code, with every variable
// it reads and that variable's value, and asks whether to step on (Yes),
// stop tracing the function (No) or end the macro (Cancel).
#pragma once

#include <string>

#include "macro/macro_types.h"

// Appends the text of a node (statement, operand or condition) to the
// statement text, and a line to the variables text for every variable
// reference met.
void MacroTraceText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
// Appends one variable's line to the variables text.
void MacroTraceVarLine(MacroCtx* ctx, PcodeNode* ref, MacroVar* var);
// Shows the prompt with both texts, clears them and applies the answer.
void MacroTracePrompt(MacroCtx* ctx, MacroFunction* fn);

// The statement loop's call before a statement of a traced function.
void MacroTraceStatement(MacroCtx* ctx, MacroFunction* fn, PcodeNode* stmt);
// The second prompt of a traced switch for the clause it runs (null value:
// the default clause).
void MacroTraceCase(MacroCtx* ctx, MacroFunction* fn, PcodeNode* stmt, const char* value);
// Clears both texts (at the start of every macro).
void MacroTraceClear();
// The texts as the next prompt would show them (for tests).
const std::string& MacroTraceStatementText();
const std::string& MacroTraceVarsText();

constexpr const char* MACRO_TRACE_CAPTION = "Macro trace: YES=step, NO=trace-off, CANCEL=end-macro";

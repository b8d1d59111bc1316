// The records of the macro language, declared once for every stage: the
// source reader and lexer fill source lines and tokens, the parser builds
// functions, variables and internal-code nodes, the interpreter runs them on
// activation records. One compiled macro with everything it owns is a
// MacroCtx; the session's running and cached macros are a MacroState.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/fixed_text.h"
#include "core/lists.h"

struct Session;
struct MemPool;
struct MacroCtx;
struct MacroFunction;
struct PcodeNode;

// Field sizes of the records (characters, without the NUL).
constexpr int MACRO_NAME_MAX = 31;        // macro, file, function and variable names
constexpr int MACRO_TEXT_MAX = 255;       // parameters, paths, a source line piece's field
constexpr int MACRO_LITERAL_MAX = 1023;   // a literal's text
constexpr int MACRO_COMMAND_MAX = 511;    // a macro command after file-name substitution
constexpr int MACRO_FILE_SLOTS = 32;      // open files of the file built-ins
constexpr int MACRO_RUNNING_SLOTS = 32;   // the list of running macros
constexpr int MACRO_SAVED_SCOPES = 15;    // activations of a recursive function
constexpr int MACRO_PSW_COUNT = 64;       // activation records of the process
constexpr int MACRO_CALL_ARGS_MAX = 32;   // arguments of one call
constexpr int MACRO_ARGV_WORDS_MAX = 31;  // words of a parameter string
constexpr int MACRO_CASE_VALUES_MAX = 10; // values of one case clause
constexpr int MACRO_ARRAY_BLOCK = 50;     // elements per array block
// Compile limits that keep the parser, the interpreter and the trace (all
// of them recursive over the nesting of the source) within the stack:
// parentheses and call arguments nested in one expression, blocks nested
// in one another, and operators and connectors of one statement.
constexpr int MACRO_NESTING_MAX = 100;
constexpr int MACRO_TERMS_MAX = 1000;
// Arrays grow on use; a subscript past this many elements is refused instead
// of allocating without end.
constexpr int32_t MACRO_ARRAY_ELEMENTS_MAX = 100000;

// --- Source lines and tokens --------------------------------------------------------

struct MacroSrcRec {
    MacroSrcRec* next;
    int32_t line; // 1-based within its own file
    FixedText<MACRO_NAME_MAX> file; // upper case
    FixedText<MACRO_TEXT_MAX> text; // the piece as read, line end included
};

enum MacroTokenClass : int32_t {
    TOK_OPERATOR = 1,
    TOK_RESERVED = 2,
    TOK_IDENTIFIER = 3,
    TOK_TYPE = 4,
    TOK_FUNCTION = 5,
    TOK_VARIABLE = 6,
    TOK_LITERAL = 7,
};

// Operator codes (class 1) and reserved-word codes (class 2).
enum MacroTokenCode : int32_t {
    OP_EQ = 1, OP_GT = 2, OP_LT = 3, OP_GE = 4, OP_LE = 5, OP_NE = 6, OP_ASSIGN = 7,
    OP_PLUS = 8, OP_MINUS = 9, OP_STAR = 10, OP_SLASH = 11, OP_PERCENT = 12,
    OP_INC = 13, OP_DEC = 14, OP_PLUS_ASSIGN = 15, OP_MINUS_ASSIGN = 16, OP_STAR_ASSIGN = 17,
    OP_SLASH_ASSIGN = 18, OP_PERCENT_ASSIGN = 19, OP_AND = 20, OP_OR = 21, OP_NOT = 22,
    OP_LPAREN = 23, OP_RPAREN = 24, OP_COLON = 25, OP_LBRACE = 26, OP_RBRACE = 27,
    OP_LBRACKET = 28, OP_RBRACKET = 29, OP_SEMICOLON = 30, OP_COMMA = 31, OP_AMPERSAND = 32,
    RW_BOOL = 33, RW_CHAR = 34, RW_INT = 35, RW_VOID = 36, RW_CONST = 37, RW_LITERAL = 38,
    RW_BREAK = 39, RW_CASE = 40, RW_DEFAULT = 41, RW_DO = 42, RW_ELSE = 43, RW_FOR = 44,
    RW_IF = 45, RW_RETURN = 46, RW_SWITCH = 47, RW_WHILE = 48,
};

struct MacroToken {
    ListNode links;
    char* text; // CT_TEXT block; null for tokens without text
    int32_t cls;
    int32_t code;
    int32_t line;
    int32_t column;
    int32_t length;
    FixedText<MACRO_NAME_MAX> file;
};

// --- Variables --------------------------------------------------------------------------

enum MacroVarType : int32_t {
    MVAR_BOOL = 0,
    MVAR_TEXT = 1,
    MVAR_INT = 2,
};

struct MacroVar;

struct MacroArrayBlock {
    MacroArrayBlock* next;
    MacroVar* elements[MACRO_ARRAY_BLOCK];
};

struct MacroVar {
    ListNode links;
    SList blocks; // MacroArrayBlock, first to last
    char* value;  // CT_TEXT block; null until it first holds a non-empty text
    int32_t type;
    int32_t count;    // elements of an array
    int32_t capacity; // bytes of the value block
    int32_t isArray;
    int32_t isElement;
    int32_t isConst;
    int32_t isGlobal;
    int32_t isPointer;
    FixedText<MACRO_NAME_MAX> name;
};

// A variable reference of the code, or a declared parameter.
struct MacroVarRef {
    MacroVarRef* next;
    PcodeNode* subscript;
    int32_t hasSubscript;
    int32_t isPointer;
    FixedText<MACRO_NAME_MAX> name;
};

// --- Internal code --------------------------------------------------------------------

enum PcodeKind : int32_t {
    PK_ASSIGN = 2,
    PK_CALL = 3,
    PK_ADD = 4, PK_SUB = 5, PK_MUL = 6, PK_DIV = 7, PK_MOD = 8,
    PK_IF = 9,
    PK_WHILE = 10,
    PK_SWITCH = 11,
    PK_CASE = 12,
    PK_RETURN = 15,
    PK_END = 16,
    PK_EQ = 17, PK_NE = 18, PK_GT = 19, PK_LT = 20, PK_GE = 21, PK_LE = 22,
    PK_AND = 23, PK_OR = 24,
    PK_VAR = 27,
    PK_LITERAL = 28,
};

struct PcodeNode {
    PcodeNode* next;
    void* a;     // first operand, by kind
    SList list1; // then-list, body, arguments, clauses; first word the second operand
    void* word3; // else-list first (if), built-in handler (call), value count (case)
    void* word4; // else-list last (if), value wanted (call), default flag (case)
    int32_t kind;
    int32_t line;
    int32_t column;
    FixedText<MACRO_NAME_MAX> file;
};

// --- Functions and activation records ---------------------------------------------------

struct MacroFunction {
    MacroFunction* next;
    ListHead locals;
    ListHead saved[MACRO_SAVED_SCOPES];
    SList params;     // MacroVarRef
    SList localInits; // PcodeNode assignments
    SList body;       // PcodeNode statements, ended by the implicit return
    int32_t traceCount;
    int32_t traceOn;
    int32_t countedTrace;
    int32_t returnsValue;
    int32_t hasReturnValue;
    int32_t returning;
    // Scopes pushed by calls and not yet popped: the outermost activation of
    // the entry function pushes none, so its end pops none.
    int32_t scopeDepth;
    FixedText<MACRO_NAME_MAX> name; // upper case
};

struct PSW {
    PSW* next; // the context's PSW stack, top first
    MacroFunction* function;
    PcodeNode* current;
    PcodeNode* returnTo;
    int32_t inUse;
};

// --- The compiled macro and the session's state ---------------------------------------

struct MacroState {
    SList cache; // MacroCtx, in compilation order
    Session* owner;
    FILE* files[MACRO_FILE_SLOTS];
    MacroCtx* running[MACRO_RUNNING_SLOTS];
    // The run that opened each file slot: a run closes only its own files.
    MacroCtx* fileOwners[MACRO_FILE_SLOTS];
};

// A registered entry point of a call-out library: DLLEPREGISTER fills one,
// DLLEPCALL calls it.
constexpr int MACRO_DLL_SLOTS = 32;
constexpr int MACRO_DLL_PARMS_MAX = 8;
struct DllEpEntry {
    void* address;
    int32_t parmCount;
    int32_t returnsText;
    FixedText<MACRO_TEXT_MAX> library;
    FixedText<MACRO_NAME_MAX> entryPoint;
};

struct MacroCtx {
    MacroCtx* next; // the state's cache
    ListHead tokens;
    ListHead globals;
    SList globalInits;
    SList functions; // MacroFunction, source order; the first is the entry
    SList psws;      // PSW stack, top first
    DllEpEntry libraryEntries[MACRO_DLL_SLOTS];
    int32_t libraryCount;
    SList sources; // MacroSrcRec in reading order
    MacroSrcRec* curSrc;
    MacroVar* result;
    MacroState* state;
    MacroFunction* curFunction;
    FILE* errorFile;
    MemPool* srcPool;
    MemPool* tokenPool;
    MemPool* pcodePool;
    MemPool* varPool;
    MemPool* blockPool;
    MemPool* textPool;
    const char* bufPtr;
    int32_t phase;
    int32_t column;
    int32_t status;
    int32_t braceDepth;
    int32_t caseDepth;
    int32_t parenDepth;
    int32_t exprNesting;  // parentheses and calls open in the expression being parsed
    int32_t blockNesting; // statement bodies open around the statement being parsed
    int32_t exprTerms;    // operators and connectors of the statement being parsed
    int32_t executeDepth;
    int32_t abort;
    // Runs of this context now in progress; a macro that starts itself again
    // while it runs gets a compiled copy of its own instead.
    int32_t activeRuns;
    FixedText<MACRO_NAME_MAX> name;
    FixedText<MACRO_TEXT_MAX> params;
    FixedText<MACRO_TEXT_MAX> workDir;
    FixedText<MACRO_TEXT_MAX> errorPath;
    FixedText<MACRO_TEXT_MAX> sourcePath;
    FixedText<MACRO_TEXT_MAX> lastError;
    char emptyText[1];
};

/*
 * Turns the source records into a token list: each byte is looked up in kClasses, and the handler
 * of its class is called from g_handlers. A handler starts with bufPtr on its first character and,
 * unless it reports an error, leaves it on the next unread one or null at the end of the source.
 * BufPtrIncrement steps across records, so handlers read one continuous stream, while Peek stays
 * inside a record. They share bufPtr, curSrc, column and status in the context, and an error stops
 * the scan through status. The handler table must be filled before MacroLexScan runs, as MacroLex
 * does.
 */
#include "macro/lexer.h"

#include <cstring>

#include "core/memory.h"
#include "macro/macro_context.h"

// BYTE shares its code with char and BOOL with bool; a reserved token carries no text, so later
// passes cannot tell the spellings apart. FALSE, NULL and TRUE have RW_LITERAL, which LexWord
// turns into a literal holding the word itself. The row order matters to ReservedCode, which stops
// early.
const MacroReservedWord MacroReservedWords[] = {
    {"BOOL", RW_BOOL},     {"BYTE", RW_CHAR},      {"FALSE", RW_LITERAL}, {"NULL", RW_LITERAL},
    {"TRUE", RW_LITERAL},  {"bool", RW_BOOL},      {"break", RW_BREAK},   {"case", RW_CASE},
    {"char", RW_CHAR},     {"const", RW_CONST},    {"default", RW_DEFAULT}, {"do", RW_DO},
    {"else", RW_ELSE},     {"for", RW_FOR},        {"if", RW_IF},         {"int", RW_INT},
    {"return", RW_RETURN}, {"switch", RW_SWITCH},  {"void", RW_VOID},     {"while", RW_WHILE},
};

namespace {

// CC_SKIP must stay 0, because ClassTable starts out zero-filled and unlisted bytes keep that
// value. CC_COUNT must stay last, as it sizes g_handlers. A new class is read by LexOperator
// unless FillHandlers names another handler.
enum CharClass : int {
    CC_SKIP = 0, CC_PLUS, CC_AMP, CC_BACKQUOTE, CC_BACKSLASH, CC_BLANK, CC_LBRACE, CC_RBRACE,
    CC_LBRACKET, CC_RBRACKET, CC_CARET, CC_COLON, CC_COMMA, CC_SLASH, CC_EOF, CC_EQUAL, CC_GT,
    CC_LT, CC_LINE_END, CC_QUOTE, CC_PERCENT, CC_STAR, CC_BANG, CC_DIGIT, CC_BAR, CC_LPAREN,
    CC_RPAREN, CC_HASH, CC_QUESTION, CC_SEMICOLON, CC_MINUS, CC_TILDE, CC_WORD,
    CC_COUNT
};

struct ClassRow {
    const char* chars;
    int cls;
};
// Every printable character and the control characters the lexer knows;
// the rest is class 0.
constexpr ClassRow kClassRows[] = {
    {"+", CC_PLUS},     {"&", CC_AMP},       {"`", CC_BACKQUOTE}, {"\\", CC_BACKSLASH},
    {"\t ", CC_BLANK},  {"{", CC_LBRACE},    {"}", CC_RBRACE},    {"[", CC_LBRACKET},
    {"]", CC_RBRACKET}, {"^", CC_CARET},     {":", CC_COLON},     {",", CC_COMMA},
    {"/", CC_SLASH},    {"\x1a", CC_EOF},    {"=", CC_EQUAL},     {">", CC_GT},
    {"<", CC_LT},       {"\n\r", CC_LINE_END}, {"\"'", CC_QUOTE}, {"%", CC_PERCENT},
    {"*", CC_STAR},     {"!", CC_BANG},      {"0123456789", CC_DIGIT}, {"|", CC_BAR},
    {"(", CC_LPAREN},   {")", CC_RPAREN},    {"#", CC_HASH},      {"?", CC_QUESTION},
    {";", CC_SEMICOLON}, {"-", CC_MINUS},    {"~", CC_TILDE},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz$.@_", CC_WORD},
};

// Filled once, when the static kClasses is constructed. NUL and the bytes from 128 up stand in no
// row and stay class 0. If a character stood in two rows, the later row would win.
struct ClassTable {
    unsigned char cls[256] = {};
    ClassTable()
    {
        for (const ClassRow& row : kClassRows) {
            for (const char* p = row.chars; *p != '\0'; p++)
                cls[static_cast<unsigned char>(*p)] = static_cast<unsigned char>(row.cls);
        }
    }
};
const ClassTable kClasses;

// The character n places after the read position, 0 at the end of the
// record (the lexer never looks across records for a second character).
char Peek(const MacroCtx* ctx, int n)
{
    const char* p = ctx->bufPtr;
    for (int i = 0; i < n; i++) {
        // Testing for NUL before each step keeps a larger n from running past the record. With '/'
        // as the last character of a record, Peek(ctx, 1) gives 0 and the slash is read as a
        // division, whatever the next record begins with.
        if (p == nullptr || *p == '\0')
            return '\0';
        p++;
    }
    return p != nullptr ? *p : '\0';
}

// Reports at the current record and column. MacroError sets status to -1, which ends the scan
// loop, so a handler returns after calling this without having to move the read position.
void LexError(MacroCtx* ctx, const char* text)
{
    const MacroSrcRec* src = ctx->curSrc;
    MacroError(ctx, src != nullptr ? src->file.c_str() : "Unknown file", src != nullptr ? src->line : 1,
               ctx->column, text);
}

bool IsIdentChar(char c)
{
    // The cast keeps bytes from 128 up from becoming a negative index where char is signed.
    unsigned char u = static_cast<unsigned char>(c);
    return kClasses.cls[u] == CC_WORD || kClasses.cls[u] == CC_DIGIT;
}

// An operator of one or two characters: the second character and its code
// for the two-character forms, the code of the single one.
struct OperatorRow {
    char first;
    char second;
    int code;
};
// The first matching row wins, so the two-character forms of a character must stand before its
// single form. "+++" therefore reads as OP_INC followed by OP_PLUS. Both "=>" and ">=" give OP_GE.
constexpr OperatorRow kOperators[] = {
    {'+', '=', OP_PLUS_ASSIGN}, {'+', '+', OP_INC}, {'+', 0, OP_PLUS},
    {'&', '&', OP_AND}, {'&', 0, OP_AMPERSAND},
    {'{', 0, OP_LBRACE}, {'}', 0, OP_RBRACE}, {'[', 0, OP_LBRACKET}, {']', 0, OP_RBRACKET},
    {':', 0, OP_COLON}, {',', 0, OP_COMMA},
    {'/', '=', OP_SLASH_ASSIGN}, {'/', 0, OP_SLASH},
    {'=', '=', OP_EQ}, {'=', '>', OP_GE}, {'=', 0, OP_ASSIGN},
    {'>', '=', OP_GE}, {'>', 0, OP_GT},
    {'<', '=', OP_LE}, {'<', 0, OP_LT},
    {'%', '=', OP_PERCENT_ASSIGN}, {'%', 0, OP_PERCENT},
    {'*', '=', OP_STAR_ASSIGN}, {'*', 0, OP_STAR},
    {'!', '=', OP_NE}, {'!', 0, OP_NOT},
    {'|', '|', OP_OR},
    {'(', 0, OP_LPAREN}, {')', 0, OP_RPAREN}, {';', 0, OP_SEMICOLON},
    {'-', '=', OP_MINUS_ASSIGN}, {'-', '-', OP_DEC}, {'-', 0, OP_MINUS},
};

void LexOperator(MacroCtx* ctx)
{
    char first = Peek(ctx, 0);
    char second = Peek(ctx, 1);
    for (const OperatorRow& row : kOperators) {
        if (row.first != first || (row.second != 0 && row.second != second))
            continue;
        // Added before the read position and column move, so the token carries the place of its
        // first character.
        MacroTokenAdd(ctx, TOK_OPERATOR, row.code, 0);
        int length = row.second != 0 ? 2 : 1;
        for (int i = 0; i < length && ctx->status == 0; i++)
            BufPtrIncrement(ctx);
        ctx->column += length;
        return;
    }
    // Only a single vertical bar gets here.
    LexError(ctx, "unary VERTICAL-BAR operator (bitwise OR) not supported in this implementation.");
}

void LexRefused(MacroCtx* ctx)
{
    // The offending character is not consumed; the error status alone keeps the scan from meeting
    // it again. The default branch serves the tilde, so another class routed here in FillHandlers
    // needs its own case.
    switch (kClasses.cls[static_cast<unsigned char>(*ctx->bufPtr)]) {
    case CC_BACKQUOTE:
        LexError(ctx, "APOSTROPHE not allowed outside literal.");
        break;
    case CC_BACKSLASH:
        LexError(ctx, "BACKSLASH not allowed outside literal.");
        break;
    case CC_CARET:
        LexError(ctx, "CARET operator (bitwise XOR) not supported in this implementation.");
        break;
    case CC_HASH:
        LexError(ctx, "HASHMARK operator (preprocessor escape) not supported in this implementation.");
        break;
    case CC_QUESTION:
        LexError(ctx, "QUESTION-MARK operator (trinary 'if' EXP2) not supported in this implementation.");
        break;
    default:
        LexError(ctx, "TILDE operator (one's complement) not supported in this implementation.");
        break;
    }
}

void LexBlanks(MacroCtx* ctx)
{
    while (ctx->status == 0 && ctx->bufPtr != nullptr && (*ctx->bufPtr == ' ' || *ctx->bufPtr == '\t')) {
        ctx->column++;
        BufPtrIncrement(ctx);
    }
}

void LexLineEnd(MacroCtx* ctx)
{
    // A carriage return is consumed together with the character after it, so CR LF counts as one
    // line end. The line number needs no change here, because it comes from the source record.
    bool cr = *ctx->bufPtr == '\r';
    BufPtrIncrement(ctx);
    if (cr && ctx->status == 0 && ctx->bufPtr != nullptr)
        BufPtrIncrement(ctx);
    ctx->column = 1;
}

void LexEndOfSource(MacroCtx* ctx)
{
    // A null position ends the scan with status still 0: everything after the end-of-file
    // character, later records included, is ignored without an error.
    ctx->bufPtr = nullptr;
}

// "//" up to the line end, which is then handled as a line end.
void LexLineComment(MacroCtx* ctx)
{
    while (ctx->status == 0 && ctx->bufPtr != nullptr && *ctx->bufPtr != '\n' && *ctx->bufPtr != '\r') {
        ctx->column++;
        BufPtrIncrement(ctx);
    }
    if (ctx->status != 0)
        return;
    // The source ran out inside the comment, so a line comment on the last line needs a line end
    // after it.
    if (ctx->bufPtr == nullptr)
        LexError(ctx, "unexpected end of file");
    else
        LexLineEnd(ctx);
}

// "/*" up to its matching "*/"; comments nest.
void LexBlockComment(MacroCtx* ctx)
{
    // The start is kept because curSrc and column move on with the text, and an unclosed comment
    // is reported where it opened.
    const MacroSrcRec* startSrc = ctx->curSrc;
    int startColumn = ctx->column;
    int level = 0;
    while (ctx->status == 0 && ctx->bufPtr != nullptr) {
        char c = *ctx->bufPtr;
        if (c == '/' && Peek(ctx, 1) == '*') {
            level++;
            ctx->column += 2;
            BufPtrIncrement(ctx);
            BufPtrIncrement(ctx);
        } else if (c == '*' && Peek(ctx, 1) == '/') {
            level--;
            ctx->column += 2;
            BufPtrIncrement(ctx);
            BufPtrIncrement(ctx);
            if (level == 0)
                return;
        } else if (c == '\n' || c == '\r') {
            LexLineEnd(ctx);
        } else {
            ctx->column++;
            BufPtrIncrement(ctx);
        }
    }
    if (ctx->status == 0)
        MacroError(ctx, startSrc->file.c_str(), startSrc->line, startColumn, "unexpected end of file");
}

void LexSlash(MacroCtx* ctx)
{
    char second = Peek(ctx, 1);
    if (second == '/')
        LexLineComment(ctx);
    else if (second == '*')
        LexBlockComment(ctx);
    else
        LexOperator(ctx);
}

// The character an escape stands for, or 0 with *message set.
char Escape(char c, const char** message)
{
    switch (c) {
    case '"': return '"';
    case '\'': return '\'';
    case '?': return '?';
    case '\\': return '\\';
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: break;
    }
    // Digits include 0, so no escape can put a NUL into a literal. Callers must test the message,
    // not the returned character, for failure.
    if (c >= '0' && c <= '9')
        *message = "octal form of escape sequence in string is not currently supported.";
    else if (c == 'x')
        *message = "hexadecimal form of escape sequence in string is not currently supported.";
    else
        *message = "unknown form of escape sequence in string.";
    return 0;
}

// Either quote opens a literal and only the same one closes it; the other is plain text inside.
// The characters are gathered in a local buffer, so no token exists until the whole literal has
// proved well formed. length counts stored characters and occupied counts source characters: "a\n"
// at column 5 stores 2, occupies 5 and leaves the column at 10.
void LexLiteral(MacroCtx* ctx)
{
    const MacroSrcRec* startSrc = ctx->curSrc;
    char quote = *ctx->bufPtr;
    int quoteColumn = ctx->column;
    ctx->column++; // the token stands at the first character inside
    char text[MACRO_LITERAL_MAX + 1];
    int length = 0;
    int occupied = 1;
    BufPtrIncrement(ctx);
    while (ctx->status == 0) {
        if (ctx->bufPtr == nullptr) {
            MacroError(ctx, startSrc->file.c_str(), startSrc->line, quoteColumn + 1, "unexpected end of file");
            return;
        }
        char c = *ctx->bufPtr;
        if (c == quote)
            break;
        // A backslash does not carry a literal over a line end either: the line end then reaches
        // Escape, which refuses it as an unknown form.
        if (c == '\n' || c == '\r') {
            LexError(ctx, "unexpected end of line parsing literal.");
            return;
        }
        if (c == '\\') {
            BufPtrIncrement(ctx);
            occupied++;
            if (ctx->status != 0)
                return;
            if (ctx->bufPtr == nullptr) {
                MacroError(ctx, startSrc->file.c_str(), startSrc->line, quoteColumn + 1, "unexpected end of file");
                return;
            }
            const char* message = nullptr;
            c = Escape(*ctx->bufPtr, &message);
            if (message != nullptr) {
                LexError(ctx, message);
                return;
            }
        }
        // Tested before the store, so a literal of exactly MACRO_LITERAL_MAX characters passes and
        // one more is refused rather than cut.
        if (length >= MACRO_LITERAL_MAX) {
            LexError(ctx, "literal longer than 1023 characters.");
            return;
        }
        text[length++] = c;
        occupied++;
        BufPtrIncrement(ctx);
    }
    if (ctx->status != 0)
        return;
    BufPtrIncrement(ctx); // the closing quote
    occupied++;
    if (ctx->status != 0)
        return;
    // A null position is accepted here: a literal may be the last thing in the source, whereas a
    // number or word there is an error.
    if (ctx->bufPtr != nullptr && IsIdentChar(*ctx->bufPtr)) {
        LexError(ctx, "unexpected alphanumeric following quoted string.");
        return;
    }
    // The column still stands just after the opening quote. An empty literal asks for length 0 and
    // gets no text block, hence the guard on the copy.
    MacroToken* token = MacroTokenAdd(ctx, TOK_LITERAL, 0, length);
    if (token != nullptr && length > 0)
        memcpy(token->text, text, static_cast<size_t>(length));
    ctx->column = quoteColumn + occupied;
}

// Reads digits only. A sign is an operator token of its own, so "-5" becomes OP_MINUS and the
// literal 5, and "12ab" becomes the literal 12 and the identifier ab. The token class is that of a
// quoted string, since values are texts.
void LexNumber(MacroCtx* ctx)
{
    char digits[MACRO_TEXT_MAX + 1];
    int length = 0;
    int extra = 0;
    while (ctx->status == 0 && ctx->bufPtr != nullptr && *ctx->bufPtr >= '0' && *ctx->bufPtr <= '9') {
        // Digits past MACRO_TEXT_MAX are dropped from the text but counted in extra, which keeps
        // the column right for the tokens that follow.
        if (length < MACRO_TEXT_MAX)
            digits[length++] = *ctx->bufPtr;
        else
            extra++;
        BufPtrIncrement(ctx);
    }
    if (ctx->status != 0)
        return;
    MacroToken* token = MacroTokenAdd(ctx, TOK_LITERAL, 0, length);
    if (token != nullptr)
        memcpy(token->text, digits, static_cast<size_t>(length));
    ctx->column += length + extra;
    if (ctx->bufPtr == nullptr)
        LexError(ctx, "unexpected end of file");
}

int ReservedCode(const char* word)
{
    for (int i = 0; i < MACRO_RESERVED_WORD_COUNT; i++) {
        const MacroReservedWord& row = MacroReservedWords[i];
        // Uppercase sorts before lowercase, so "Int" is compared with the B and F rows and given
        // up at NULL. A result of 0 means not reserved.
        if (static_cast<unsigned char>(row.word[0]) > static_cast<unsigned char>(word[0]))
            break;
        if (strcmp(row.word, word) == 0)
            return row.code;
    }
    return 0;
}

// Names are cut to MACRO_TEXT_MAX characters without an error, so two longer names that agree up
// to there become the same identifier. total counts the whole word for the column.
void LexWord(MacroCtx* ctx)
{
    char word[MACRO_TEXT_MAX + 1];
    int length = 0;
    int total = 0;
    while (ctx->status == 0 && ctx->bufPtr != nullptr && IsIdentChar(*ctx->bufPtr)) {
        if (length < MACRO_TEXT_MAX)
            word[length++] = *ctx->bufPtr;
        total++;
        BufPtrIncrement(ctx);
    }
    if (ctx->status != 0)
        return;
    word[length] = '\0';
    // Moved before the token is added, so a word's token carries the column just after the word:
    // "abc" at column 5 is recorded at 8. Numbers record their first digit instead.
    ctx->column += total;
    int code = ReservedCode(word);
    if (code != 0 && code != RW_LITERAL) {
        MacroTokenAdd(ctx, TOK_RESERVED, code, 0);
    } else {
        MacroToken* token = MacroTokenAdd(ctx, code == RW_LITERAL ? TOK_LITERAL : TOK_IDENTIFIER, 0, length);
        if (token != nullptr)
            memcpy(token->text, word, static_cast<size_t>(length));
    }
    if (ctx->bufPtr == nullptr)
        LexError(ctx, "unexpected end of file");
}

using Handler = void (*)(MacroCtx* ctx);
Handler g_handlers[CC_COUNT];

void FillHandlers()
{
    // A filled CC_WORD slot marks the table as done.
    if (g_handlers[CC_WORD] != nullptr)
        return;
    // Slot 0 stays null, so class 0 must never be dispatched. The loop gives the rest a default,
    // and the lines below replace it where a class needs more than the operator table.
    for (int cls = 1; cls < CC_COUNT; cls++)
        g_handlers[cls] = LexOperator;
    g_handlers[CC_BACKQUOTE] = LexRefused;
    g_handlers[CC_BACKSLASH] = LexRefused;
    g_handlers[CC_CARET] = LexRefused;
    g_handlers[CC_HASH] = LexRefused;
    g_handlers[CC_QUESTION] = LexRefused;
    g_handlers[CC_TILDE] = LexRefused;
    g_handlers[CC_BLANK] = LexBlanks;
    g_handlers[CC_SLASH] = LexSlash;
    g_handlers[CC_EOF] = LexEndOfSource;
    g_handlers[CC_LINE_END] = LexLineEnd;
    g_handlers[CC_QUOTE] = LexLiteral;
    g_handlers[CC_DIGIT] = LexNumber;
    g_handlers[CC_WORD] = LexWord;
}

} // namespace

int MacroCharClass(unsigned char c)
{
    return kClasses.cls[c];
}

void BufPtrIncrement(MacroCtx* ctx)
{
    if (ctx->bufPtr == nullptr) {
        LexError(ctx, "Internal error, can not increment null BufPtr.");
        return;
    }
    ctx->bufPtr++;
    // A loop, because several empty records may follow each other. At the very end curSrc stays on
    // the last record, so an "unexpected end of file" error can still name a file and line.
    while (*ctx->bufPtr == '\0') {
        MacroSrcRec* next = ctx->curSrc != nullptr ? ctx->curSrc->next : nullptr;
        if (next == nullptr) {
            ctx->bufPtr = nullptr;
            return;
        }
        ctx->curSrc = next;
        ctx->bufPtr = next->text.c_str();
    }
}

// The token takes its file, line and column from the context at the moment of the call, so callers
// choose when to move the column. It joins the list only once complete; on a failed allocation the
// result is null and the list is unchanged.
MacroToken* MacroTokenAdd(MacroCtx* ctx, int cls, int code, int length)
{
    auto* token = static_cast<MacroToken*>(PoolCellAlloc(ctx->tokenPool));
    if (token == nullptr)
        return nullptr;
    if (length > 0) {
        token->text = static_cast<char*>(NamedPoolAlloc(ctx->textPool, MemRoundUp8(length + 1)));
        if (token->text == nullptr) {
            PoolCellFree(ctx->tokenPool, token);
            return nullptr;
        }
        // The caller copies just length bytes; the zeroed extra byte is what terminates the text.
        memset(token->text, 0, static_cast<size_t>(MemRoundUp8(length + 1)));
    }
    token->cls = cls;
    token->code = code;
    token->length = length;
    token->column = ctx->column;
    if (ctx->curSrc != nullptr) {
        token->line = ctx->curSrc->line;
        token->file.Set(ctx->curSrc->file.c_str());
    }
    ListAppend(&ctx->tokens, token);
    return token;
}

void MacroLex(MacroCtx* ctx)
{
    FillHandlers();
    MacroLexScan(ctx);
}

void MacroLexScan(MacroCtx* ctx)
{
    ctx->curSrc = static_cast<MacroSrcRec*>(SListNext(&ctx->sources));
    ctx->bufPtr = ctx->curSrc != nullptr ? ctx->curSrc->text.c_str() : nullptr;
    ctx->column = 1;
    // A first record whose text is empty cannot occur (every piece holds a
    // character), but the position must never rest on a NUL.
    if (ctx->bufPtr != nullptr && *ctx->bufPtr == '\0')
        ctx->bufPtr = nullptr;
    while (ctx->status == 0 && ctx->bufPtr != nullptr) {
        int cls = kClasses.cls[static_cast<unsigned char>(*ctx->bufPtr)];
        // Skipped bytes do not advance the column, so later columns on that line count without
        // them.
        if (cls == CC_SKIP)
            BufPtrIncrement(ctx);
        else
            g_handlers[cls](ctx);
    }
}

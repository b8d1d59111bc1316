// COUNTWORD: counts a word in the edited file and notes the count. With
// "COUNTWORD abc" the macro runs FIND abc ALL, reads how many times and on
// how many lines it was found, adds the text "abc: 2 hits on 2 lines" to
// the end of the first line of the file and appends the same text to the
// file COUNTWORD.LOG beside the edited file. The file is changed, not
// saved: UNDO takes the change back.
char *word;
char *hits;
char *lines;
char *first;
char *note;
char *handle;

void main(void)
{
    if (argc < 2) {
        msg("COUNTWORD: name the word to count, as in COUNTWORD abc.");
        return;
    }
    word = argv[1];
    ryxservice("CMD", strcompose("FIND ", word, " ALL"));
    hits = ryxservice("QUERY", "FIND_STRING_COUNT");
    lines = ryxservice("QUERY", "FIND_LINE_COUNT");
    note = strcompose(word, ": ", hits, " hits on ", lines, " lines");

    // The first data line lies in the second row once the view is at the top.
    ryxservice("CMD", "TOP");
    ryxservice("SET", "CURSOR_ROW", "2");
    first = ryxservice("QUERY", "LINE_DATA");
    ryxservice("SET", "LINE_DATA", strcompose(first, " ", note));

    handle = fileopen("COUNTWORD.LOG", "a");
    if (handle != "0") {
        filerecwrite(handle, note);
        fileclose(handle);
    }
}

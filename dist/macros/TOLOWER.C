// TOLOWER: writes the line under the cursor (or the first line in view) in
// lower case. "TOLOWER up" writes it in upper case instead. The change is
// journaled like any other: UNDO takes it back.
char *line;

void main(void)
{
    line = ryxservice("QUERY", "LINE_DATA");
    if (argc > 1 && strupr(argv[1]) == "UP")
        strupr(line);
    else
        strlwr(line);
    ryxservice("SET", "LINE_DATA", line);
}

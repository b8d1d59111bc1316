// FILEINFO: shows what the editor knows of the edited file: its name, its
// number of lines, whether it was changed, the columns in view and the date,
// in one message. Without an edited file it says so.
char *text;

void main(void)
{
    if (ryxservice("QUERY", "TASK_COUNT") == 0) {
        msg("FILEINFO: no file is being edited.");
        return;
    }
    text = strcompose(ryxservice("QUERY", "FILESPEC"), ": ", ryxservice("QUERY", "LINE_COUNT"), " lines");
    if (ryxservice("QUERY", "FILEMODIFIED") == "TRUE")
        strcat(text, ", changed");
    strcat(text, strcompose(", columns ", ryxservice("QUERY", "COLS"), " in view, ", ryxservice("QUERY", "DATE_ISO")));
    msg(text);
}

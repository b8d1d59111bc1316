// Registers the show operations of the settings and utility dialogs (print
// styles, user commands, keys, multi-path open, external command, colours,
// dialog test, file open and filters, options, paths, recent files and
// variables) in the dialog-name chain, and the USERCMD command.
#pragma once

void SettingsDialogShowsRegister();

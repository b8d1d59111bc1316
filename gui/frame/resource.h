// Resource names and menu item ids of ryxgui. The ids are part of the menu's
// contract: the main window procedure, the menu enabling and the shared
// session block (recent files, session items) all address items by them.
#pragma once

// The main menu resource.
#define RYX_MAIN_MENU "ryxmenu"

// File
#define IDM_FILE_NEW 154
#define IDM_FILE_OPEN 136
#define IDM_FILE_RECENTLIST 164
#define IDM_FILE_MULTILIST 153
#define IDM_FILE_PROJECTLIST 162
#define IDM_FILE_DRIVELIST 122
#define IDM_FILE_INDIVIDUAL 132
#define IDM_FILE_SAVE 171
#define IDM_FILE_SAVEAS 172
#define IDM_FILE_CLOSE 127
#define IDM_FILE_PRINTSETUP 159
#define IDM_FILE_PRINT 158
#define IDM_FILE_CANCEL 105
#define IDM_FILE_EXIT 130

// Edit
#define IDM_EDIT_UNDO 181
#define IDM_EDIT_CUT 117
#define IDM_EDIT_COPY 116
#define IDM_EDIT_PASTE 155
#define IDM_EDIT_DELETE 119
#define IDM_EDIT_COLSPASTE 111
#define IDM_EDIT_SELECTALL 173
#define IDM_EDIT_IMPORT 143
#define IDM_EDIT_EXPORT 131
#define IDM_EDIT_RESET 166

// Search
#define IDM_SEARCH_FIND 135
#define IDM_SEARCH_RFIND 168
#define IDM_SEARCH_CHANGE 106
#define IDM_SEARCH_RCHANGE 163
#define IDM_SEARCH_LOCATE 151
#define IDM_SEARCH_MATCH 152
#define IDM_SEARCH_TOP 180
#define IDM_SEARCH_BOTTOM 104

// Utility
#define IDM_UTIL_COMPARE 112
#define IDM_UTIL_COMPAREDIR 113
#define IDM_UTIL_CONVERT 115
#define IDM_UTIL_DIALOGTEST 120
#define IDM_UTIL_SCAN 133
#define IDM_UTIL_USERCMD 183

// Options
#define IDM_OPT_ALIASCMD 101
#define IDM_OPT_ALIASPRF 102
#define IDM_OPT_BACKUP 103
#define IDM_OPT_EDITCOLORS 109
#define IDM_OPT_SRCCOLORS 110
#define IDM_OPT_PALETTE 108
#define IDM_OPT_EDITOR 125
#define IDM_OPT_FILELIST 137
#define IDM_OPT_PROFILES 161
#define IDM_OPT_FILTERS 134
#define IDM_OPT_FONTDIALOG 138
#define IDM_OPT_FONTEDIT 139
#define IDM_OPT_FONTPRINT 140
#define IDM_OPT_GENERAL 141
#define IDM_OPT_KEYSBASE 144
#define IDM_OPT_KEYSSHIFT 145
#define IDM_OPT_KEYSCTRL 146
#define IDM_OPT_KEYSALT 147
#define IDM_OPT_KEYSATOZ 148
#define IDM_OPT_KEYSRCTL 149
#define IDM_OPT_PATHS 156
#define IDM_OPT_PRINTSTYLE 160
#define IDM_OPT_DEFAULTS 167

// Window
#define IDM_WIN_OVERLAY 185
#define IDM_WIN_OVERLAYFULL 186
#define IDM_WIN_STEPH 187
#define IDM_WIN_TILEH 188
#define IDM_WIN_STEPV 189
#define IDM_WIN_TILEV 190
#define IDM_WIN_NEXT 177
#define IDM_WIN_PREV 178
#define IDM_WIN_CLOSEALL 107

// Help
#define IDM_HELP_QRFEPCMD 200
#define IDM_HELP_QRFELCMD 201
#define IDM_HELP_QRFGPCMD 202
#define IDM_HELP_QRFFPCMD 203
#define IDM_HELP_QRFFLCMD 204
#define IDM_HELP_CONTENTS 205
#define IDM_HELP_SEARCH 206
#define IDM_HELP_FAQ 207
#define IDM_HELP_LICENSE 208
#define IDM_HELP_ABOUT 209
#define IDM_HELP_README_CHANGES 220
#define IDM_HELP_README_GENERAL 221
#define IDM_HELP_README_NETWORK 222
#define IDM_HELP_README_MICROFOCUS 223
#define IDM_HELP_CTAGS_README 230
#define IDM_HELP_CTAGS_GNULICENSE 231
#define IDM_HELP_CTAGS_CMDOPTIONS 232
#define IDM_HELP_CTAGS_SOURCE 233

// Items built at run time and the commands other sessions send.
#include "shell/session_menu_ids.h"

// The range of ids the main menu owns.
#define IDM_MENU_FIRST 101
#define IDM_MENU_LAST 341

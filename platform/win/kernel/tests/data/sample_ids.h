// Ids shared by the sample script and the test that reads it.
#pragma once

#define IDS_BASE 100
#define IDS_HELLO (IDS_BASE + 0)
#define IDS_FORMAT (IDS_BASE + 1)
#define IDS_LAST_IN_BLOCK 111
#define IDS_FAR 4000
#define IDD_SETTINGS 113
#define IDC_NAME 201
#define IDC_LIST 202
#define IDM_OPEN 301
#define IDM_EXIT 302
#define IDM_HELP 303
#define IDI_APP 250

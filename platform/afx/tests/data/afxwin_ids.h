// Ids of the dialogs and controls the window classes' tests drive.
#define IDD_NUMBERED 300
#define IDC_LIST 101
#define IDC_TEXT 102

/* Gives five commands distinct consecutive numbers, 101 to 105, as preprocessor constants. */
#define IDM_OPEN 101
#define IDM_SAVE 102
#define IDM_EXIT 103
#define IDM_HELP 104
#define IDM_TILE 105

// Command ids of the frame windows' tests.
#define IDM_NEW 201
#define IDM_TILE 202
#define IDM_ABOUT 203
#define IDM_CHILD_ONLY 204

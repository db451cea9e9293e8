// The figures a Windows variable can give: the ids of their buttons in the dialog "SelectVariable",
// which are also the variable types that are saved. A header of defines, read by the language
// library's script too.
#pragma once

#define FIGURE_FREE_SPACE 0x8001         // GetFreeSpace(0)
#define FIGURE_GLOBAL_COMPACT 0x8002     // GlobalCompact(0)
#define FIGURE_LOCAL_COMPACT 0x8003      // LocalCompact(0)
#define FIGURE_NUM_TASKS 0x8004          // GetNumTasks()
#define FIGURE_STRESS 0x8005             // STRESS.DLL ordinal 8
#define FIGURE_SYSTEM_RESOURCES 0x8006   // GetFreeSystemResources(0)
#define FIGURE_GDI_RESOURCES 0x8007      // GetFreeSystemResources(1)
#define FIGURE_USER_RESOURCES 0x8008     // GetFreeSystemResources(2)
#define FIGURE_FIRST FIGURE_FREE_SPACE
#define FIGURE_LAST FIGURE_USER_RESOURCES

// Language texts.
#define TEXT_CLASS_MENU 1    // the class's display (menu) text
#define TEXT_MODULE_NAME 2   // help title, About object's name
#define TEXT_ABOUT_FORMAT 3  // the About text: module name, major and minor version

#define SELECT_VARIABLE_HELP 0x8000  // the dialog's help context

// The registration pattern of every plug-in: QV_REGISTERDLL loads the module's class icons, menu
// and accelerators from its language library, registers the module's classes with object 1 (each
// once per session), makes the module's sheet and offers the classes on it, and hooks the module
// into the host's help; WEP undoes all of it at unload and frees the language library.
#pragma once

#include <vector>

#include "qvclassobject.h"

// One class of a plug-in.
struct PluginClass {
  const char* name;
  QVClassObject* (*create)();  // a new class object, null when out of memory
  GATEPROC gate;               // the class's exported gate
  bool onSheet;                // offered on the module's sheet
};

// What a plug-in keeps from registration to unload.
struct PluginModule {
  HINSTANCE instance = 0;
  const char* sheetName = "";
  const char* helpTitle = "";  // the module's help title text
  const char* helpName = "";   // the module's help name ("NETWARD")
  std::vector<PluginClass> classes;

  // From the language library: icons 250 and 251, menu "DLLMenu", accelerators "AccelTable"; 0 for
  // one the library lacks. Loaded by the first registration, kept by later ones.
  HICON icons[2] = {0, 0};
  HMENU menu = 0;
  HACCEL accelerators = 0;

  DWORD helpManagerId = 0;  // the "Help Manager Class" instance, 0 when none
  DWORD helpId = 0;
  std::vector<DWORD> classIds;  // as registered or found, in the order of `classes`
};

// QV_REGISTERDLL's work: the sheet id, or 0 when a class or the sheet could not be had; then every
// class this call registered ("QVLeaf" included) is shut down again, and help is not hooked.
DWORD RegisterPluginModule(PluginModule& module);
// WEP's work: unhooks the module's help, destroys icons and menu, lets go of the accelerators and
// frees the language library; 1.
BOOL ReleasePluginModule(PluginModule& module);

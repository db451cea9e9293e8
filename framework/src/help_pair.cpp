#include "help_pair.h"

#include "gsend.h"
#include "host_messages.h"
#include "qvleaf.h"

HelpPair GetHelpPair(DWORD helpObject) {
  HelpPair pair;
  if (!IsNullObjectId(helpObject))
    GSend(0, helpObject, om::help::OM_HELP_GET_CONTEXT, reinterpret_cast<LPARAM>(&pair.helpId),
          reinterpret_cast<LPARAM>(&pair.context));
  return pair;
}

void SetHelpPair(DWORD helpObject, HelpPair pair) {
  if (!IsNullObjectId(helpObject)) GSend(0, helpObject, om::help::OM_HELP_SET_CONTEXT, pair.helpId, pair.context);
}

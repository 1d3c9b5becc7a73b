#include "filter/caprel/config_dialog.h"

namespace caprel {

// No dialog outside Windows: nothing is ever confirmed.
bool RunConfigDialog(CCaprelFile&, bool, void*) { return false; }

}  // namespace caprel

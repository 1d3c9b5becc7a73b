#pragma once
// The filter "Caprel 2.19": its definition, handed to the host at module init.
#include "filter/vd_interface.h"

vd::FilterDefinition& CaprelDefinition();

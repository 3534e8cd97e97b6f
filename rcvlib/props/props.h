// The property model: options, links and dependencies, properties, property sets and device
// descriptions, and the text form.
#pragma once

#include "rcvlib/props/dependency.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "rcvlib/props/textform.h"

#pragma once
// The framework's exceptions. They live in the base library, beneath the
// framework, so that the database set-up and the person support routines
// can raise them without linking the framework; modules include them here.

#include "base/QxExceptions.h"

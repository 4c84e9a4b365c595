#include "db/QxDemoData.h"
#include "testsupport/QxDatabaseFixture.h"

#include <gtest/gtest.h>

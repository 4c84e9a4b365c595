#include "persons/ui/kbaUForms.h"

#include <gtest/gtest.h>

using namespace Qx::Kba;

TEST(KbaUFormsTest, RegisteringTwiceAndUnregisteringIsHarmless)
{
    KbaRegisterForms();
    KbaRegisterForms();
    KbaUnregisterForms();
    KbaUnregisterForms();
}

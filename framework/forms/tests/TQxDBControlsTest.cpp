#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "QxFormsTestBase.h"

using namespace Qx;

namespace {

class DBControlsTest : public Test::QxFormsTest {};

TEST_F(DBControlsTest, EditEnabledOnlyWhileEditing)
{
    Fill(3);
    TQxDBEdit edit;
    edit.SetDataSource(&m_ds);
    edit.SetDataField(QStringLiteral("SPRVNOME"));
    EXPECT_FALSE(edit.isEnabled());
    m_c.Open();
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.text(), QStringLiteral("Nome 1"));
    m_c.Next();
    EXPECT_EQ(edit.text(), QStringLiteral("Nome 2"));
    m_ds.Edit();
    EXPECT_TRUE(edit.isEnabled());
    edit.SetReadOnly(true);
    EXPECT_FALSE(edit.isEnabled());
    edit.SetReadOnly(false);
    m_ds.Cancel();
    EXPECT_FALSE(edit.isEnabled());
}
}
